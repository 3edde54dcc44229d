/*
 * Steps the scaled and unscaled clocks together, totalling in double so that small deltas survive
 * long runs.
 */
#include "engine/Time.h"

namespace orbit {

void Time::Advance(double unscaledDelta) {
    State& clock = Clock();
    double scaled = unscaledDelta * clock.timeScale;
    clock.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    clock.deltaTime = static_cast<float>(scaled);
    clock.unscaledTime += unscaledDelta;
    clock.time += scaled;
    ++clock.frameCount;
}

void Time::Reset() {
    Clock() = State{};
}

} // namespace orbit
