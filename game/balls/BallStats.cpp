/*
 * Turns a ball record into JSON text and back, rejecting the whole record if its shape or one
 * entry is wrong. Negative or too high levels pass here; BallSystemController repairs them against
 * the slots.
 */
#include "game/balls/BallStats.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

bool IsInt32(const nlohmann::json& v) {
    // Unsigned values must be tested first, since is_number_integer accepts them too:
    // 18446744073709551615 read as a signed 64-bit number would come out as -1 and pass.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

} // namespace

std::string BallStats::ToJson() const {
    nlohmann::json j;
    j["ballLevels"] = ballLevels;
    return j.dump();
}

std::optional<BallStats> BallStats::FromJson(std::string_view json) {
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the next test.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find("ballLevels");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    BallStats stats;
    stats.ballLevels.reserve(it->size());
    for (const nlohmann::json& entry : *it) {
        if (!IsInt32(entry)) return std::nullopt;
        stats.ballLevels.push_back(static_cast<std::int32_t>(entry.get<std::int64_t>()));
    }
    return stats;
}
