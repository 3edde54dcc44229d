/*
 * Keeps one global clock, in a scaled and a real-time version, that moves only when Advance, Reset
 * or Restore is called.
 */
#include "engine/Time.h"

namespace orbit {

float Time::_deltaTime = 0.0f;
float Time::_unscaledDeltaTime = 0.0f;
float Time::_timeScale = 1.0f;
double Time::_time = 0.0;
double Time::_unscaledTime = 0.0;
int Time::_frameCount = 0;

void Time::Advance(double unscaledDelta) {
    // At a time scale of 0.5, a 0.02 second frame adds 0.01 to scaled time and 0.02 to unscaled
    // time; at 0 only the scaled clock stands still.
    double scaled = unscaledDelta * _timeScale;
    _unscaledDeltaTime = static_cast<float>(unscaledDelta);
    _deltaTime = static_cast<float>(scaled);
    _unscaledTime += unscaledDelta;
    _time += scaled;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _timeScale = 1.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _frameCount = 0;
}

Time::State Time::Save() {
    return {_deltaTime, _unscaledDeltaTime, _timeScale, _time, _unscaledTime, _frameCount};
}

void Time::Restore(const State& state) {
    _deltaTime = state.deltaTime;
    _unscaledDeltaTime = state.unscaledDeltaTime;
    _timeScale = state.timeScale;
    _time = state.time;
    _unscaledTime = state.unscaledTime;
    _frameCount = state.frameCount;
}

} // namespace orbit
