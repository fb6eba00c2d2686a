/*
 * Sends failed checks to one replaceable handler shared by the whole program.
 */
#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void WriteAndAbort(const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}

CheckHandler handler = WriteAndAbort;

} // namespace

CheckHandler SetCheckHandler(CheckHandler replacement) {
    CheckHandler before = handler;
    // Null maps to the default, so CheckFailed can call handler without a test.
    handler = replacement ? replacement : WriteAndAbort;
    return before;
}

void CheckFailed(const char* message, const char* file, int line) {
    handler(message, file, line);
    // Reached only if the handler returns.
    std::abort();
}

} // namespace engine
