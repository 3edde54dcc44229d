/*
 * Holds the rarely taken paths of routines: an escaped exception is logged and ends the program,
 * and a changed wait is stored.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Debug.h"

namespace orbit {

void Routine::promise_type::unhandled_exception() {
    Debug::LogError("A timed routine threw an exception; routines must not throw.");
    std::terminate();
}

namespace detail {
void StoreWait(RoutineEntry* entry, coro::coroutine_handle<> point, WaitKind kind) noexcept {
    entry->resumePoint = point;
    entry->wait = kind;
}
} // namespace detail

} // namespace orbit
