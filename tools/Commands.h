#pragma once
// Kinds of queued capture-cursor commands.
#include <cstdint>

enum class Commands : std::int32_t {
    Move = 0,           // move the cursor to Target (world position)
    ScaleAnimation = 1, // scale the cursor to Target (a scale), then back to its rest size
};
