#pragma once
// The one place that includes the coroutine header: libc++ 14 (emscripten) still ships it as
// <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(ORBIT_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace orbit::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace orbit::coro
#else
#include <experimental/coroutine>
namespace orbit::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace orbit::coro
#endif
