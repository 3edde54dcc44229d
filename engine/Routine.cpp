#include "engine/Routine.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace orbit {

void Routine::promise_type::unhandled_exception() {
    Debug::LogError("A timed routine threw an exception; routines must not throw.");
    std::terminate();
}

namespace detail {
void BeginWait(RoutineEntry* entry, coro::coroutine_handle<> point, WaitKind kind, double seconds,
               std::function<bool()> predicate) {
    if (!entry) return;
    entry->resumePoint = point;
    entry->wait = kind;
    entry->waitFrame = Time::frameCount();
    entry->predicate = std::move(predicate);
    if (kind == WaitKind::ScaledSeconds) entry->wakeTime = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::RealSeconds) entry->wakeTime = Time::unscaledTimeAsDouble() + seconds;
}
} // namespace detail

} // namespace orbit
