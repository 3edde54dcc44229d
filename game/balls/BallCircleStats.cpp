/*
 * Converts the ring record to JSON text and back. Reading accepts a field only as a whole number
 * that fits 32 bits, and one bad field rejects the entire record.
 */
#include "game/balls/BallCircleStats.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

std::optional<std::int32_t> ReadInt32(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // Unsigned values are handled first because the library also counts them as integers. Read as
    // signed 64-bit, 18446744073709551615 would become -1 and pass the range test below.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (!it->is_number_integer()) return std::nullopt;
    const auto i = it->get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(i);
}

} // namespace

std::string BallCircleStats::ToJson() const {
    // The library's plain json type sorts keys by name and would put the count first.
    nlohmann::ordered_json j; // the record's own field order
    j["ballCircleLevel"] = ballCircleLevel;
    j["ballCircleCount"] = ballCircleCount;
    return j.dump();
}

std::optional<BallCircleStats> BallCircleStats::FromJson(std::string_view json) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a parse error yields a discarded value, which is not an object and ends
    // here too.
    if (!j.is_object()) return std::nullopt;
    const auto level = ReadInt32(j, "ballCircleLevel");
    const auto count = ReadInt32(j, "ballCircleCount");
    if (!level || !count) return std::nullopt;
    BallCircleStats stats;
    stats.ballCircleLevel = *level;
    stats.ballCircleCount = *count;
    return stats;
}
