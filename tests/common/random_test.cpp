#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/random.h"

namespace mossbrick {
namespace {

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
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, 32757);
    seedRand15(99);
    for (int expected : first) EXPECT_EQ(rand15(), expected);
}

#ifdef MOSSBRICK_CHECKED_BUILD
// The checked builds (sanitizers, fuzzing) keep the library's asserts: a
// scripted draw out of range stops the program there instead of reaching a
// table index.
TEST(Rand15DeathTest, AScriptedDrawOutOfRangeStopsAtTheAssert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            setRand15Source([] { return kRand15Range; });
            rand15();
        },
        "a scripted rand15 must stay in 0..32767");
}
#endif

}  // namespace
}  // namespace mossbrick
