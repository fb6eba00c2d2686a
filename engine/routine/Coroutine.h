#pragma once
// The one include of the coroutine header. The web toolchain's library (libc++ 13) has
// only the experimental one, so its names are brought into std here.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
