#pragma once
// How far the player has come, kept as one record of the save store under "Statistics":
// {"timePlayed":3600,"moneyEarned":125000,"merges":12,"highestBallLevel":4,"levelsWon":2,
//  "advertsWatched":3}. Read defensively: a missing field reads as 0 (the highest ball level as 1);
// a field that is not a whole number, is below zero (the highest ball level outside 1 ... 1000)
// reads the same with one warning naming the fields, and a record that is not a JSON object reads
// as a fresh record, with one warning.
#include <cstdint>
#include <string>
#include <string_view>

struct StatisticsRecord {
    static constexpr const char* kKey = "Statistics";

    std::int64_t timePlayed = 0;     // seconds the game ran (real time, fixed steps)
    std::int64_t moneyEarned = 0;    // every rise of the balance
    std::int64_t merges = 0;         // merges made
    int highestBallLevel = 1;        // the highest ball level a merge reached
    std::int64_t levelsWon = 0;      // level targets paid
    std::int64_t advertsWatched = 0; // rewarded adverts watched to the end

    std::string ToJson() const;
    static StatisticsRecord FromJson(std::string_view json);

    static StatisticsRecord Load(); // from the save store
    bool Save() const;
};
