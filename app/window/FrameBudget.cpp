/*
 * Adds up frame times and, once a window is full, compares its average rate with two thresholds to
 * move the render scale by one step.
 */
#include "app/window/FrameBudget.h"

#include <algorithm>

namespace orbit::window {

bool FrameBudget::Frame(double seconds) {
    if (seconds <= 0 || seconds > 1.0) return false; // a stall (a hidden page) says nothing of the frames
    _windowSeconds += seconds;
    ++_windowFrames;
    if (_windowSeconds < kWindowSeconds) return false;
    // 80 frames in 2.0 s make 40 fps, which takes a scale of 1.0 to 0.8.
    const double fps = _windowFrames / _windowSeconds;
    _windowSeconds = 0;
    _windowFrames = 0;
    if (_skipWindow) {
        _skipWindow = false;
        return false;
    }
    const float before = _scale;
    if (fps < kSlowFps) {
        _quickWindows = 0;
        _scale = std::max(_lowest, _scale * kStep);
    } else if (fps > kQuickFps && ++_quickWindows >= 2) {
        _quickWindows = 0;
        _scale = std::min(1.0f, _scale / kStep);
    }
    // At a limit the clamped scale stays equal, so no window is skipped.
    _skipWindow = _scale != before;
    return _skipWindow;
}

} // namespace orbit::window
