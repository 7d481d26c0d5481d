// The draw-time reconciliation of a bound settings widget with its member,
// apart from any widget: what reaches the member at which draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ui/setting_sync.h"

namespace mossbrick {
namespace {

// Fractions are cut toward zero, and values beyond the 32-bit range stop at its ends. NaN gives
// the minimum. A plain cast would be undefined behaviour for the last three integer cases.
TEST(StoredValue, ConvertsAsTheMembersStoreIt) {
    EXPECT_EQ(storedValue<std::int32_t>(19.7), 19);
    EXPECT_EQ(storedValue<std::int32_t>(-2.9), -2) << "toward zero";
    EXPECT_EQ(storedValue<std::int32_t>(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(storedValue<std::int32_t>(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(storedValue<std::int32_t>(std::nan("")), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(storedValue<bool>(1.0));
    EXPECT_FALSE(storedValue<bool>(0.0));
    EXPECT_FLOAT_EQ(storedValue<float>(0.25), 0.25f);
}

// A slider that clamps into 0.1..50, as "gravity constant :" does.
struct ClampedSlider {
    // The binding is given the address of this field, so a copied slider would still read and
    // write the original's member.
    float member;
    double shown;
    SettingBinding<float> binding;
    explicit ClampedSlider(float stored)
        : member(stored), shown(clamp(stored)), binding(&member, clamp(stored)) {}
    static double clamp(double v) { return v < 0.1 ? 0.1 : v > 50.0 ? 50.0 : v; }
    // A true result means that the member's value is to be shown. It is clamped only for display
    // here, so the difference from the member remains until the next draw settles it.
    void draw() {
        if (binding.afterDraw(shown)) shown = clamp(binding.memberValue());
    }
};

// Traced: member 80 with 50 shown, after one draw still 80, after two 50, and from then on both
// agree.
TEST(SettingBinding, AStoredValueOutsideTheRangeIsWrittenBackClampedAtTheSecondDraw) {
    ClampedSlider slider(80.0f);
    EXPECT_EQ(slider.shown, 50.0) << "shown clamped from the start";
    slider.draw();
    EXPECT_EQ(slider.member, 80.0f) << "the first draw only shows the member";
    slider.draw();
    EXPECT_EQ(slider.member, 50.0f);
    slider.draw();
    EXPECT_EQ(slider.member, 50.0f);
}

// Whichever side changed last wins. 20 is shown as it is and stays in the member, while 70 is
// shown as 50 at one draw and overwritten with 50 at the following one.
TEST(SettingBinding, AnotherWritersValueShowsAtTheNextDrawWithoutBeingWrittenAgain) {
    ClampedSlider slider(9.81f);
    slider.draw();
    EXPECT_EQ(slider.member, 9.81f) << "an in-range member is left alone";
    slider.member = 20.0f;  // a preset, say
    slider.draw();
    EXPECT_EQ(slider.shown, 20.0);
    slider.member = 70.0f;  // out of range, written by someone else
    slider.draw();
    EXPECT_EQ(slider.shown, 50.0);
    slider.draw();
    EXPECT_EQ(slider.member, 50.0f);
}

TEST(SettingBinding, APlayersChangeGoesInAtOnceAndTheDrawShowsTheStoredValue) {
    std::int32_t particles = 20;
    double shown = 20;
    SettingBinding<std::int32_t> binding(&particles, shown);
    shown = 19.7;  // dragged
    binding.userChanged(shown);
    EXPECT_EQ(particles, 19);
    if (binding.afterDraw(shown)) shown = binding.memberValue();
    EXPECT_EQ(shown, 19.0) << "the slider comes to rest on what was stored";
    EXPECT_FALSE(binding.afterDraw(shown));
}

// The false argument marks the shown value as not storable, so -1 reaches the member neither by
// drawing nor by a user change. Without that argument the value is stored, as the 1 shows.
TEST(SettingBinding, AValueTheMemberMustNotHoldIsNeverWritten) {
    std::int32_t blockStyle = 9;  // from a hand-edited options.dat
    const double none = -1;       // a radio column with no button on
    SettingBinding<std::int32_t> binding(&blockStyle, none);
    for (int draw = 0; draw < 4; ++draw) binding.afterDraw(none, false);
    EXPECT_EQ(blockStyle, 9);
    binding.userChanged(none, false);
    EXPECT_EQ(blockStyle, 9);
    binding.userChanged(1);
    EXPECT_EQ(blockStyle, 1);
}

}  // namespace
}  // namespace mossbrick
