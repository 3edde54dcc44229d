#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Blink(float seconds) {
//       co_await WaitForSeconds(seconds);      // scaled game time
//       co_await WaitForSecondsRealtime(1.0f); // real time, ignores the time scale
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Child();                      // runs the child to its end, then goes on
//   }
//   StartCoroutine(Blink(2.0f));
//
// A routine is started by Component::StartCoroutine, whose call runs the first segment. Waits are
// checked once per frame after Update; a wait never ends in the frame it began. A routine belongs
// to its component and ends when that component's object becomes inactive or is destroyed, or
// when it is stopped.
#include <cstddef>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/RoutineFrames.h"
#include "engine/Time.h"

namespace orbit {

struct RoutineEntry;

namespace detail {
// How one routine hands control to another (a child starting, a child ending into its parent).
// Natively the routine jumps there at once. WebAssembly can only do that with a tail-call feature
// older browsers lack, so with ORBIT_ROUTINES_NO_TAIL_CALLS the routine suspends and the scheduler's
// resume loop makes the jump instead. An empty `next` goes back to the scheduler.
#if defined(ORBIT_ROUTINES_NO_TAIL_CALLS)
using Transfer = void;
#else
using Transfer = coro::coroutine_handle<>;
#endif
Transfer HandOver(RoutineEntry* entry, coro::coroutine_handle<> next) noexcept;
Transfer Finish(RoutineEntry* entry, coro::coroutine_handle<> parent) noexcept;
} // namespace detail

// Ended: the routine (its root, not a child) ran to its end.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, Until, Ended };

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        coro::coroutine_handle<> continuation; // the parent awaiting this routine, if any

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            detail::Transfer await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                return detail::Finish(h.promise().entry, h.promise().continuation);
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

    // Awaiting a child routine runs it at once and resumes the parent when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    detail::Transfer await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
        _handle.promise().entry = parent.promise().entry;
        _handle.promise().continuation = parent;
        return detail::HandOver(parent.promise().entry, _handle);
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct RoutineRecord;

// What a suspended routine waits for; filled in by the awaitables below. The resume loop and the
// waits read and write only this; the rest sits one pointer away in its RoutineRecord, so a walk
// over the routines reads 32 bytes of each.
struct alignas(32) RoutineEntry {
    static constexpr int kStopped = std::numeric_limits<int>::max();

    WaitKind wait = WaitKind::None;
    // A wait never ends in the frame it began (see Scene::RunRoutines); kStopped once stopped, so
    // one comparison passes over routines stopped and routines started this frame alike.
    int startFrame = 0;
    double wakeTime = 0.0;
    coro::coroutine_handle<> resumePoint;
    RoutineRecord* record = nullptr; // the same one for the entry's whole life
#if defined(ORBIT_ROUTINES_NO_TAIL_CALLS)
    coro::coroutine_handle<> handOver; // where the resume loop goes on once the running routine suspends
#endif

    bool stopped() const {
        return startFrame == kStopped;
    }
};

struct RoutineRecord {
    class Component* owner = nullptr;
    unsigned long long id = 0;
    Routine root;
    std::function<bool()> predicate;         // moved in from the awaiter, which may not outlive the wait
    RoutineEntry* previousOfOwner = nullptr; // the owner's list of routines not stopped
    RoutineEntry* nextOfOwner = nullptr;
};

namespace detail {
inline Transfer HandOver([[maybe_unused]] RoutineEntry* entry, coro::coroutine_handle<> next) noexcept {
#if defined(ORBIT_ROUTINES_NO_TAIL_CALLS)
    entry->handOver = next;
#else
    return next ? next : coro::noop_coroutine();
#endif
}

inline Transfer Finish(RoutineEntry* entry, coro::coroutine_handle<> parent) noexcept {
    if (!parent) entry->wait = WaitKind::Ended;
    return HandOver(entry, parent);
}

// Out of line and cold, so the usual resume falls through to its return.
[[gnu::cold]] [[gnu::noinline]] void StoreWait(RoutineEntry* entry, coro::coroutine_handle<> point,
                                               WaitKind kind) noexcept;

// Inline: a resume is a handful of stores, not a call. Only routines the scene started are ever
// resumed, so every suspending frame has an entry.
inline void BeginWait(RoutineEntry* entry, coro::coroutine_handle<> point, WaitKind kind) {
    // Stores only what changed: a routine that waits the same way each time leaves its entry clean,
    // and its resume runs straight through without a jump.
    if (entry->resumePoint != point || entry->wait != kind) [[unlikely]]
        StoreWait(entry, point, kind);
}
inline void BeginTimedWait(RoutineEntry* entry, coro::coroutine_handle<> point, WaitKind kind,
                           double seconds) {
    BeginWait(entry, point, kind);
    entry->wakeTime =
        (kind == WaitKind::ScaledSeconds ? Time::timeAsDouble() : Time::unscaledTimeAsDouble()) + seconds;
}
inline void BeginWaitUntil(RoutineEntry* entry, coro::coroutine_handle<> point,
                           std::function<bool()> predicate) {
    BeginWait(entry, point, WaitKind::Until);
    entry->record->predicate = std::move(predicate);
}
} // namespace detail

// Awaitables hold nothing that needs destroying: GCC 12 may destroy temporaries of a co_await
// expression twice, which must stay harmless.
template <WaitKind Kind> struct WaitAwaiter {
    static_assert(Kind == WaitKind::ScaledSeconds || Kind == WaitKind::RealSeconds);
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
        detail::BeginTimedWait(h.promise().entry, h, Kind, seconds);
    }
    void await_resume() const noexcept {}
};

// Holds nothing, so it takes no room in the frame of a routine that waits on frames only.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
        detail::BeginWait(h.promise().entry, h, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Moves its predicate into the routine's entry at suspension, leaving only moved-from state behind.
template <class Predicate> struct UntilAwaiter {
    Predicate predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
        detail::BeginWaitUntil(h.promise().entry, h, std::function<bool()>(std::move(predicate)));
    }
    void await_resume() const noexcept {}
};

// Scaled game time: follows Time::timeScale.
inline WaitAwaiter<WaitKind::ScaledSeconds> WaitForSeconds(float seconds) {
    return {seconds};
}
// Real time: ignores the time scale (adverts, haptic pulses).
inline WaitAwaiter<WaitKind::RealSeconds> WaitForSecondsRealtime(float seconds) {
    return {seconds};
}
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Checked once per frame after Update, from the frame after the wait began.
// GCC 12 may destroy the temporaries of a co_await expression twice, so the predicate must capture
// only pointers, references or plain values (name a std::function first to await anything else).
template <class Predicate> UntilAwaiter<Predicate> WaitUntil(Predicate predicate) {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "WaitUntil: capture pointers, references or plain values only");
    return {std::move(predicate)};
}

// A handle to a started routine, for StopCoroutine.
struct Coroutine {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace orbit
