/*
 * Stateless scalar math built in layers: Clamp carries Clamp01 and Repeat, which in turn carry
 * Lerp, InverseLerp and DeltaAngle.
 */
#pragma once
// Scalar helpers with the game's conventions: angles in degrees, Sign(0) = +1.
#include <algorithm>
#include <cmath>

namespace orbit {

struct Mathf {
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    static constexpr float kEpsilon = 1.17549435e-38f;

    // +1 for zero and above, -1 below.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float value) { return std::fabs(value); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Clamp(float value, float lo, float hi) {
        return value < lo ? lo : (value > hi ? hi : value);
    }
    static int Clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Values of t outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 this gives 15, where Lerp
    // stops at 10.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works when a is above b: (10, 0, 2.5) gives 0.75. Equal ends return 0 instead of
    // dividing by zero.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Using floor rather than truncation brings negative input into range: Repeat(-90, 360) is -90
    // + 360 = 270.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Shortest signed difference from one angle to another, in -180 ... 180.
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20.
        float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
    }
    // Banker's rounding, the rounding used for money amounts.
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
};

} // namespace orbit
