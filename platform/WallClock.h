#pragma once
// The wall clock: UTC seconds since 1970, what the save keeps as the moment of a save. Tests stop
// it at a moment of their choosing; tests and scenarios move it on (or back), which a restart of
// the game keeps: it stands for the world outside the game, not for the game's state. Each thread
// has its own, so games played on threads side by side each keep their own time.
#include <cstdint>

namespace orbit::platform {

class WallClock {
public:
    static std::int64_t NowUtcSeconds(); // the system clock (or the stopped moment) plus the offset
    static std::int64_t NowUtcMilliseconds();
    static void Advance(std::int64_t seconds) { _offset += seconds; }
    static void StopAt(std::int64_t utcSeconds) {
        _stopped = true;
        _stoppedAt = utcSeconds;
        _offset = 0;
    }
    // The system clock again, without an offset.
    static void Reset() {
        _stopped = false;
        _offset = 0;
    }

private:
    static inline thread_local bool _stopped = false;
    static inline thread_local std::int64_t _stoppedAt = 0;
    static inline thread_local std::int64_t _offset = 0;
};

} // namespace orbit::platform
