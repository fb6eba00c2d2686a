/*
 * Tests the check macro through a small function that uses it. One test swaps in a handler that
 * records its arguments and throws, so a failed check can be caught; the other two let the program
 * die in a child process and look at how it ended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Check.h"

using namespace engine;

namespace {

struct CheckFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string lastFile;
int lastLine = 0;

void Throw(const char* message, const char* file, int line) {
    lastFile = file;
    lastLine = line;
    throw CheckFailure(message);
}

// With checks on, an odd number never reaches the division; -3 is caught too, as its remainder is
// -1.
int Halve(int even) {
    DRIFTAWAY_CHECK(even % 2 == 0, "an odd number halved");
    return even / 2;
}

} // namespace

TEST(CheckTest, AReplacedHandlerIsToldTheMessageAndItsPlace) {
    if (!DRIFTAWAY_CHECKS) GTEST_SKIP() << "checks are off in this build";
    // SetCheckHandler returns the handler it replaces, which is kept to be put back at the end.
    const CheckHandler before = SetCheckHandler(Throw);
    EXPECT_EQ(Halve(8), 4);
    try {
        Halve(7);
        ADD_FAILURE() << "the check let an odd number through";
    } catch (const CheckFailure& failure) {
        EXPECT_STREQ(failure.what(), "an odd number halved");
        EXPECT_NE(lastFile.find("CheckTest.cpp"), std::string::npos) << lastFile;
        EXPECT_GT(lastLine, 0);
    }
    EXPECT_EQ(SetCheckHandler(before), Throw);
}

TEST(CheckTest, TheDefaultHandlerStopsTheProgramSayingWhere) {
    if (!DRIFTAWAY_CHECKS) GTEST_SKIP() << "checks are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Halve(3), "CheckTest\\.cpp:[0-9]+: check failed: an odd number halved");
}

TEST(CheckTest, AHandlerThatReturnsStillStops) {
    if (!DRIFTAWAY_CHECKS) GTEST_SKIP() << "checks are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler is replaced in the child process only. The empty pattern accepts any output:
    // what counts is that Halve does not return 2.
    EXPECT_DEATH(
        {
            SetCheckHandler([](const char*, const char*, int) {});
            Halve(5);
        },
        "");
}
