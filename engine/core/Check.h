#pragma once
// Checks of the engine's contracts. A broken promise (a destroyed object used through
// its handle, a slot that is not in its list, a name registered twice) is the
// programmer's fault: a check stops there with what and where, before the program reads
// memory it should not. Checks run where DRIFTAWAY_CHECKS is 1 (the test, sanitizer and
// fuzz builds) and cost nothing in a release build, where the condition is not evaluated.

namespace engine {

// Told what failed and where. The default handler writes a line to standard error and
// aborts; a handler that returns aborts too, so a test's handler throws to go on.
using CheckHandler = void (*)(const char* message, const char* file, int line);

// Replaces the handler (null puts the default back) and returns the one before.
CheckHandler SetCheckHandler(CheckHandler handler);

[[noreturn]] void CheckFailed(const char* message, const char* file, int line);

} // namespace engine

#if DRIFTAWAY_CHECKS
#define DRIFTAWAY_CHECK(condition, message)                                                                            \
    ((condition) ? static_cast<void>(0) : ::engine::CheckFailed(message, __FILE__, __LINE__))
#else
// Unevaluated, so that what only a check reads still counts as used.
#define DRIFTAWAY_CHECK(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
