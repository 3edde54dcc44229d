#pragma once
// The saved ball record of one ball system: {"ballLevels":[1,2,0]}, one entry per slot that does
// not hold a special ball, 0 for an empty slot.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BallStats {
    std::vector<std::int32_t> ballLevels;

    std::string ToJson() const;
    // Empty when the text is not a JSON object whose "ballLevels" is a list of 32-bit whole numbers.
    static std::optional<BallStats> FromJson(std::string_view json);
};
