#include <gtest/gtest.h>

#include "ui/window_place.h"

namespace mossbrick {
namespace {

TEST(CentredRect, SizeRuleAndTruncatedCentre) {
    const Rect area{0, 24, 1024, 744};
    struct Case {
        int width, height;
        Rect expected;
    };
    const Case cases[] = {
        {-1, -1, {255, 119, 513, 553}},  // stored size of a first start: built-in size
        {0, 0, {255, 119, 513, 553}},   {513, 553, {255, 119, 513, 553}},
        {700, 1, {162, 395, 700, 1}},   {1100, 800, {-38, -4, 1100, 800}},
    };
    for (const Case& c : cases) {
        const Rect r = centredRect(area, 513, 553, c.width, c.height);
        EXPECT_EQ(r.x, c.expected.x) << c.width << " x " << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << " x " << c.height;
        EXPECT_EQ(r.w, c.expected.w) << c.width << " x " << c.height;
        EXPECT_EQ(r.h, c.expected.h) << c.width << " x " << c.height;
    }
}

TEST(OptionsWindowPlace, BesideTheGameWindowOrFlushRight) {
    const Rect area{0, 0, 1024, 768};
    const Rect beside = optionsWindowPlace(area, {10, 107, 513, 553}, 400, 554);
    EXPECT_EQ(beside.x, 10 + 513 + 10);
    EXPECT_EQ(beside.y, 107);
    const Rect flush = optionsWindowPlace(area, {10, 107, 700, 553}, 400, 554);
    EXPECT_EQ(flush.x, 1024 - 410);
}

// A work area that does not start at the screen's left edge, as with a task
// bar at the left or a second screen: both the right edge and the vertical
// centre are the work area's own.
TEST(OptionsWindowPlace, FlushRightOfAWorkAreaThatStartsAwayFromTheOrigin) {
    const Rect area{64, 30, 960, 738};
    const Rect flush = optionsWindowPlace(area, {74, 122, 700, 553}, 400, 554);
    EXPECT_EQ(flush.x, 64 + 960 - 410);
    EXPECT_LE(flush.x + 400, area.x + area.w);
    EXPECT_EQ(flush.y, 30 + (738 - 554) / 2);
}

}  // namespace
}  // namespace mossbrick
