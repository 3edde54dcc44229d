#include "platform/WallClock.h"

#include <time.h>

namespace orbit::platform {

std::int64_t WallClock::NowUtcSeconds() {
    if (_stopped) return _stoppedAt + _offset;
    // Whole seconds straight from the system: its clock in nanoseconds (system_clock) overflows in
    // the year 2262, and a moment read then would be stored negative.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) + _offset;
}

std::int64_t WallClock::NowUtcMilliseconds() {
    if (_stopped) return (_stoppedAt + _offset) * 1000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::int64_t>(now.tv_sec) + _offset) * 1000 + now.tv_nsec / 1000000;
}

} // namespace orbit::platform
