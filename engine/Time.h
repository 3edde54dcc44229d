#pragma once
// Frame time, read once per frame so every component sees the same values. Scaled time follows
// timeScale; unscaled and real time do not.

namespace orbit {

class Time {
public:
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(_unscaledTime); }
    static int frameCount() { return _frameCount; }

    // Called by the scene at the start of each frame with the frame's real duration.
    static void Advance(double unscaledDelta);
    static void Reset();

    // The whole clock, so a side run on a scene of its own can put the game's clock back after it.
    struct State {
        float deltaTime, unscaledDeltaTime, timeScale;
        double time, unscaledTime;
        int frameCount;
    };
    static State Save();
    static void Restore(const State& state);

private:
    static float _deltaTime;
    static float _unscaledDeltaTime;
    static float _timeScale;
    static double _time;
    static double _unscaledTime;
    static int _frameCount;
};

} // namespace orbit
