/*
 * Converts the statistics to and from a JSON object stored under one key. Loading repairs each
 * field on its own, so one bad value does not cost the others. The field names are spelled out in
 * both ToJson and FromJson and must match, or a counter reads back as its default.
 */
#include "game/core/StatisticsRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Debug.h"
#include "platform/SaveStore.h"

namespace {
std::int64_t Count(const nlohmann::json& j, const char* field) {
    const auto it = j.find(field);
    // The type test comes before get, which would throw on a string; 3.5 counts as no integer
    // either and gives 0.
    if (it == j.end() || !it->is_number_integer()) return 0;
    return std::max<std::int64_t>(0, it->get<std::int64_t>());
}
} // namespace

std::string StatisticsRecord::ToJson() const {
    return nlohmann::json{{"timePlayed", timePlayed}, {"moneyEarned", moneyEarned},
                          {"merges", merges},         {"highestBallLevel", highestBallLevel},
                          {"levelsWon", levelsWon},   {"advertsWatched", advertsWatched}}
        .dump();
}

StatisticsRecord StatisticsRecord::FromJson(std::string_view json) {
    StatisticsRecord record;
    // With exceptions off, broken text yields a discarded value, which is not an object and so
    // takes the warning path.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        orbit::Debug::LogWarning("The saved statistics are not a JSON object; they start again from zero.");
        return record;
    }
    record.timePlayed = Count(j, "timePlayed");
    record.moneyEarned = Count(j, "moneyEarned");
    record.merges = Count(j, "merges");
    // Clamped in 64 bits before the narrowing cast: 5000000000 becomes 1000, and the 0 of a
    // missing field becomes 1.
    record.highestBallLevel =
        static_cast<int>(std::clamp<std::int64_t>(Count(j, "highestBallLevel"), 1, 1000));
    record.levelsWon = Count(j, "levelsWon");
    record.advertsWatched = Count(j, "advertsWatched");
    return record;
}

StatisticsRecord StatisticsRecord::Load() {
    const auto json = orbit::platform::SaveStore::GetRecord(Key);
    // No stored record is an ordinary first run, so the defaults are used without a warning.
    return json ? FromJson(*json) : StatisticsRecord{};
}

bool StatisticsRecord::Save() const {
    return orbit::platform::SaveStore::SetRecord(Key, ToJson());
}
