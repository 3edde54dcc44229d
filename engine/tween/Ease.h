#pragma once
// Easing curves: map the linear progress t (0 ... 1) of a tween to its eased progress. Back and
// elastic curves leave 0 ... 1 on the way; every curve maps 0 to 0 and 1 to 1 exactly.
#include <cstdint>

namespace orbit {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress of `t`; t is clamped to 0 ... 1 first.
float Evaluate(Ease ease, float t);

} // namespace orbit
