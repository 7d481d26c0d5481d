/*
 * Checks that a ManualClock replaces the clock only within its scope.
 */
#include <gtest/gtest.h>

#include "common/clock.h"

namespace mossbrick {
namespace {

TEST(Clock, CountsMillisecondsAndCanBeDrivenByHand) {
    ClockMs start = clockMs();
    EXPECT_GE(start, 0);
    {
        ManualClock manual(500);
        EXPECT_EQ(clockMs(), 500);
        // Dropping the half at each step would give 524, not 525.
        manual.advance(12.5);
        manual.advance(12.5);
        EXPECT_EQ(clockMs(), 525);
    }
    EXPECT_GE(clockMs(), start) << "the real clock is back and monotonic";
}

}  // namespace
}  // namespace mossbrick
