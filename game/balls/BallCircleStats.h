#pragma once
// The saved ring record of one ball system: {"ballCircleLevel":5,"ballCircleCount":2}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BallCircleStats {
    std::int32_t ballCircleLevel = 1; // the system's ring level (1 ... 20)
    std::int32_t ballCircleCount = 1; // number of rings shown

    std::string ToJson() const;
    // Empty when the text is not a JSON object with both fields as 32-bit whole numbers.
    static std::optional<BallCircleStats> FromJson(std::string_view json);
};
