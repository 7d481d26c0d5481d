/*
 * Checks three small helpers: text in fixed-size char arrays, the seeded random numbers and the
 * millisecond clock. Seed and clock are shared state, so the tests set the seed themselves and
 * keep the manual clock in a scope of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/clock.h"
#include "common/random.h"
#include "common/text_buffer.h"

namespace mossbrick {
namespace {

TEST(TextBuffer, ReadsUpToTheNulOrTheEndAndWritesWithinTheSize) {
    char full[5] = {'a', 'b', 'c', 'd', 'e'};  // no NUL at all, as a damaged file may hold
    EXPECT_EQ(readText(full), "abcde");

    char name[8];
    std::memset(name, 'x', sizeof name);
    writeText(name, "a much longer name");
    // Eight bytes hold seven characters and the NUL.
    EXPECT_EQ(readText(name), "a much ");
    EXPECT_EQ(name[7], '\0');

    writeText(name, "ab");
    EXPECT_EQ(readText(name), "ab");
    EXPECT_EQ(name[3], 'u') << "bytes after the NUL stay as they were";
}

TEST(Rand15, StaysInItsRangeAndReplaysFromASeed) {
    seedRand15(99);
    std::vector<int> first;
    int lowest = 32767, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        int r = rand15();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 32768);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        if (i < 100) first.push_back(r);
    }
    // With 200000 draws over 32768 values, each end should be hit many times.
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, 32757);
    seedRand15(99);
    for (int expected : first) EXPECT_EQ(rand15(), expected);
}

TEST(Clock, CountsMillisecondsAndCanBeDrivenByHand) {
    ClockMs start = clockMs();
    EXPECT_GE(start, 0);
    {
        ManualClock manual(500);
        EXPECT_EQ(clockMs(), 500);
        manual.advance(12.5);
        manual.advance(12.5);
        // Two halves add up to a whole millisecond; dropping fractions would give 524.
        EXPECT_EQ(clockMs(), 525);
    }
    EXPECT_GE(clockMs(), start) << "the real clock is back and monotonic";
}

}  // namespace
}  // namespace mossbrick
