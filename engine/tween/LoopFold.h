#pragma once
// Which loop a tween's local time falls in: floor(local / duration), rounded exactly as that
// division rounds. The answer changes once a loop, so the fold keeps the span of local times that
// share the last answer and divides again only when a time leaves the span (or the duration
// changes) — a step in the middle of a loop saves one of its two dependent divisions.
#include <cmath>

namespace orbit {

class LoopFold {
public:
    static int LoopAt(double local, float duration) {
        return static_cast<int>(std::floor(local / static_cast<double>(duration)));
    }

    // LoopAt(local, duration), for a duration above zero.
    int LoopOf(double local, float duration) {
        if (duration != _duration || !(local >= _low && local < _high)) Refold(local, duration);
        return _loop;
    }

private:
    void Refold(double local, float duration);
    // The smallest local time whose loop is `loop` or later.
    static double Begins(int loop, float duration);

    float _duration = -1.0f; // matches no duration a tween asks about
    int _loop = 0;
    double _low = 0.0; // every local time in [_low, _high) is in _loop
    double _high = 0.0;
};

} // namespace orbit
