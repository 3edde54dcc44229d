/*
 * Adds the offset to the stopped moment or the system clock alike, so Advance works in both
 * states.
 */
#include "platform/WallClock.h"

#include <chrono>

namespace orbit::platform {

std::int64_t WallClock::NowUtcSeconds() {
    if (_stopped) return _stoppedAt + _offset;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count() + _offset;
}

} // namespace orbit::platform
