#pragma once
// Frame time, read once per frame so every component sees the same values. Scaled time follows
// timeScale; unscaled and real time do not.

#include "engine/World.h"

namespace orbit {

class Time {
public:
    static float deltaTime() { return Clock().deltaTime; }
    static float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
    static float timeScale() { return Clock().timeScale; }
    static void SetTimeScale(float scale) { Clock().timeScale = scale < 0.0f ? 0.0f : scale; }
    static float time() { return static_cast<float>(Clock().time); }
    static double timeAsDouble() { return Clock().time; }
    static float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
    static double unscaledTimeAsDouble() { return Clock().unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(Clock().unscaledTime); }
    static int frameCount() { return Clock().frameCount; }

    // Called by the scene at the start of each frame with the frame's real duration.
    static void Advance(double unscaledDelta);
    static void Reset();

private:
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        int frameCount = 0;
    };
    static State& Clock() { return World::Get<State>(); }
};

} // namespace orbit
