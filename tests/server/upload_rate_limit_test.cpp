/*
 * Drives the limiter with made-up times passed to allow(), so hours of refilling are checked
 * without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "server/upload_rate_limit.h"

namespace mossbrick {
namespace {

TEST(UploadRateLimit, RefillsAtTheRateAndKeepsAddressesApart) {
    UploadRateLimit limit(2);
    auto t0 = UploadRateLimit::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(limit.allow("a", t0));
    EXPECT_TRUE(limit.allow("a", t0));
    EXPECT_FALSE(limit.allow("a", t0));
    EXPECT_TRUE(limit.allow("b", t0));
    // With a limit of 2, one upload comes back between 29 and 31 s after both are spent; the one
    // allowed at 31 s uses it up, so 32 s is refused.
    EXPECT_FALSE(limit.allow("a", t0 + std::chrono::seconds(29)));
    EXPECT_TRUE(limit.allow("a", t0 + std::chrono::seconds(31)));
    EXPECT_FALSE(limit.allow("a", t0 + std::chrono::seconds(32)));
    // A long pause refills to the capacity and no further.
    auto later = t0 + std::chrono::hours(5);
    EXPECT_TRUE(limit.allow("a", later));
    EXPECT_TRUE(limit.allow("a", later));
    EXPECT_FALSE(limit.allow("a", later));
}

}  // namespace
}  // namespace mossbrick
