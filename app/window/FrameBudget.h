#pragma once
// How much of the display's resolution the game can afford: fed the time between shown frames, it
// lowers the render scale while the frames come slower than kSlowFps and raises it again once they
// come at the display's pace. Judged over windows of kWindowSeconds; after a change one window is
// skipped, as the change shows only from then on.
namespace orbit::window {

class FrameBudget {
public:
    static constexpr double kWindowSeconds = 2.0;
    static constexpr double kSlowFps = 45.0;  // below: a step down
    static constexpr double kQuickFps = 57.0; // above, twice in a row: a step up
    static constexpr float kStep = 0.8f;      // each step scales the resolution by this (or its inverse)

    // `lowest`: the smallest scale allowed (the text must stay readable).
    explicit FrameBudget(float lowest) : _lowest(lowest) {}

    // One shown frame, `seconds` after the one before. True when scale() changed.
    bool Frame(double seconds);
    float scale() const { return _scale; }

private:
    float _lowest;
    float _scale = 1.0f;
    double _windowSeconds = 0;
    int _windowFrames = 0;
    int _quickWindows = 0;
    bool _skipWindow = false;
};

} // namespace orbit::window
