/*
 * Turns the statistics into JSON and back, and moves that text through the save store under kKey.
 * ToJson and FromJson must agree on the field names: a name changed on one side only reads as
 * missing and falls back without a warning. Fields are checked one by one, so a damaged one does
 * not cost the others.
 */
#include "game/core/StatisticsRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "platform/SaveStore.h"

namespace {
// A field within `low` ... `high`; a missing one reads as `low`, a damaged one too and is named.
std::int64_t Count(const nlohmann::json& j, const char* field, std::string& damaged, std::int64_t low = 0,
                   std::int64_t high = std::numeric_limits<std::int64_t>::max()) {
    const auto it = j.find(field);
    if (it == j.end()) return low;
    // 12.0 and "12" are not JSON integers and count as damaged. An unsigned number too large for
    // int64 turns negative in the conversion and fails the lower limit.
    if (it->is_number_integer() && it->get<std::int64_t>() >= low && it->get<std::int64_t>() <= high)
        return it->get<std::int64_t>();
    damaged += (damaged.empty() ? "" : ", ") + std::string(field);
    return low;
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
    // Without exceptions, broken text gives a discarded value, which is no object and so ends in
    // the warning below.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        orbit::Debug::LogWarning("The saved statistics are not a JSON object; they start again from zero.");
        return record;
    }
    std::string damaged;
    record.timePlayed = Count(j, "timePlayed", damaged);
    record.moneyEarned = Count(j, "moneyEarned", damaged);
    record.merges = Count(j, "merges", damaged);
    // The upper limit also keeps the cast to int from losing digits.
    record.highestBallLevel = static_cast<int>(Count(j, "highestBallLevel", damaged, 1, 1000));
    record.levelsWon = Count(j, "levelsWon", damaged);
    record.advertsWatched = Count(j, "advertsWatched", damaged);
    if (!damaged.empty())
        orbit::Debug::LogWarning("The saved statistics have damaged fields (" + damaged +
                                 "); they start again from zero.");
    return record;
}

StatisticsRecord StatisticsRecord::Load() {
    const auto json = orbit::platform::SaveStore::GetRecord(kKey);
    // With nothing stored, the record starts fresh and no warning is logged.
    return json ? FromJson(*json) : StatisticsRecord{};
}

bool StatisticsRecord::Save() const {
    return orbit::platform::SaveStore::SetRecord(kKey, ToJson());
}
