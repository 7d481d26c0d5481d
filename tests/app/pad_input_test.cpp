/*
 * Checks how pad input becomes button presses: PadRepeat tells when a held button fires again, and
 * StickAxis turns axis values into presses and releases of two named buttons. Both keep state
 * between calls, so the lines of a test depend on their order. Times are plain arguments, so
 * nothing waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pad_input.h"

namespace mossbrick {
namespace {

using Names = std::vector<std::string>;

TEST(PadRepeat, AHeldButtonRepeatsAfterTheDelayLikeAHeldKey) {
    PadRepeat repeat;
    repeat.press("dpleft", true, 1000);
    // Pressed without repeat, so it must appear in none of the lists below.
    repeat.press("a", false, 1000);
    EXPECT_EQ(repeat.due(1000 + kRepeatDelayMs - 1), Names{});
    EXPECT_EQ(repeat.due(1000 + kRepeatDelayMs), Names{"dpleft"});
    EXPECT_EQ(repeat.due(1000 + kRepeatDelayMs + kRepeatIntervalMs - 1), Names{});
    EXPECT_EQ(repeat.due(1000 + kRepeatDelayMs + kRepeatIntervalMs), Names{"dpleft"});
    // A long pass fires once, not every missed repeat at the same time.
    EXPECT_EQ(repeat.due(5000), Names{"dpleft"});
    // The interval counts from the late pass at 5000, not from the schedule that was missed.
    EXPECT_EQ(repeat.due(5000 + kRepeatIntervalMs), Names{"dpleft"});
    repeat.release("dpleft");
    EXPECT_EQ(repeat.due(9000), Names{});

    // Pressed again, the delay starts over.
    repeat.press("dpdown", true, 10000);
    // The second press restarts the delay, so nothing is due at 10000 + kRepeatDelayMs.
    repeat.press("dpdown", true, 10100);
    EXPECT_EQ(repeat.due(10000 + kRepeatDelayMs), Names{});
    EXPECT_EQ(repeat.due(10100 + kRepeatDelayMs), Names{"dpdown"});
}

TEST(StickAxis, PressesPastTheEdgeAndLetsGoOnlyNearTheMiddle) {
    StickAxis x("dpleft", "dpright");
    using C = StickAxis::Change;
    auto changes = [&](int value) {
        Names out;
        for (const C& c : x.move(value)) out.push_back((c.pressed ? "+" : "-") + c.button);
        return out;
    };
    EXPECT_EQ(changes(kStickPress - 1), Names{});
    EXPECT_EQ(changes(kStickPress), Names{"+dpright"});
    EXPECT_EQ(changes(kStickRelease + 1), Names{}) << "still held between the two thresholds";
    EXPECT_EQ(changes(kStickRelease - 1), Names{"-dpright"});
    EXPECT_EQ(changes(-32768), Names{"+dpleft"});
    // One move makes two changes, the old side's release first.
    EXPECT_EQ(changes(32767), (Names{"-dpleft", "+dpright"})) << "straight across";
    EXPECT_EQ(changes(0), Names{"-dpright"});
}

}  // namespace
}  // namespace mossbrick
