#pragma once
// The hand-gesture hint animations of TutorialManager::anims, by index.
#include <cstdint>

enum class TutorialAnims : std::int32_t {
    Hold = 0,
    Swipe = 1,
    Rotate = 2,
    SwipeDown = 3,
    Infinity = 4,
};
