// The bound widgets of the settings tree in a window of their own, driven
// with simulated clicks, drags and typing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ui/option_widgets.h"
#include "ui/range_slider.h"

#include <FL/Fl_Double_Window.H>  // after GoogleTest: it brings X11's macros
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Slider.H>

#include "tests/ui/fltk_events.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// The widgets take their notify function as a plain function pointer, so the count has to live
// outside the fixture. SetUp sets it back to zero, or one test's notifications would be counted in
// the next.
int notified = 0;
void countNotify() {
    ++notified;
}

class OptionWidgetsTest : public ::testing::Test {
  protected:
    // The window is shown before it holds a widget, so a widget added later has not been drawn
    // until the test calls redrawNow. The tests that count draws rely on this.
    void SetUp() override {
        notified = 0;
        window = std::make_unique<Fl_Double_Window>(500, 300, "widgets");
        window->end();
        showAndDraw(*window);
    }
    // Adds a widget to the shown window; the next redraw draws it once.
    template <class W, class... Args>
    W& add(Args&&... args) {
        // An FLTK widget joins whichever group is current while it is constructed, hence begin and
        // end around the new. The window then owns the widget and deletes it, so the returned
        // reference is good only as long as the window lives.
        window->begin();
        auto* w = new W(std::forward<Args>(args)...);
        window->end();
        return *w;
    }
    std::unique_ptr<Fl_Double_Window> window;
};

// Follows one slider through its three ways in: code, the typed fields and the mouse. Each must
// leave value, field and bar in agreement.
TEST_F(OptionWidgetsTest, RangeSliderClampsWhatThePlayerSetsAndTakesATypedRange) {
    auto& s = add<RangeSlider>(10, 10, 200, 20);
    EXPECT_EQ(s.value(), 0.0f);
    EXPECT_EQ(s.maximum(), 1.0f);
    // 0.7 lies inside the initial range of 0 to 1, so the 0.5 checked below can only come from the
    // narrower range set next.
    s.value(0.7f);
    s.range(0.1f, 0.5f);
    EXPECT_EQ(s.value(), 0.5f) << "setting the range clamps the value";
    EXPECT_STREQ(s.minimumField()->value(), "0.1");
    EXPECT_STREQ(s.maximumField()->value(), "0.5");

    typeInto(*s.valueField(), "3");
    EXPECT_EQ(s.value(), 0.5f);
    EXPECT_STREQ(s.valueField()->value(), "0.5") << "the field shows the clamped value";
    typeInto(*s.valueField(), "0.25");
    EXPECT_EQ(s.value(), 0.25f);
    EXPECT_DOUBLE_EQ(s.slider()->value(), 0.25) << "the slider follows the field";
    typeInto(*s.valueField(), "moss");
    EXPECT_EQ(s.value(), 0.25f);
    EXPECT_STREQ(s.valueField()->value(), "0.25") << "no number: the old value stays";

    typeInto(*s.maximumField(), "2");
    EXPECT_EQ(s.maximum(), 2.0f);
    EXPECT_EQ(s.value(), 0.25f);
    Fl_Slider& bar = *s.slider();
    // The drag ends 40 pixels beyond the bar, so the result is the end of the range whatever the
    // size of the knob.
    leftDrag(*window, bar.x() + 3, bar.y() + 10, bar.x() + bar.w() + 40, bar.y() + 10);
    EXPECT_EQ(s.value(), 2.0f) << "dragged past the end: the typed maximum";
    EXPECT_STREQ(s.valueField()->value(), "2");
}

// The two directions differ in timing: a click reaches the bool inside the event, while a change
// made to the bool elsewhere reaches the box only when it is drawn.
TEST_F(OptionWidgetsTest, CheckBoxStoresAClickAtOnceAndShowsOtherWritersAtTheNextDraw) {
    bool blending = true;
    auto& check = add<OptionCheck>(10, 10, &blending, countNotify);
    redrawNow(*window);
    clickBox(check);
    EXPECT_FALSE(blending);
    EXPECT_EQ(notified, 1);
    blending = true;  // a preset
    redrawNow(*window);
    EXPECT_EQ(check.value(), 1);
    EXPECT_EQ(notified, 1) << "only the player's changes notify";
}

// 80 is shown as 50 from construction on. The first draw leaves the member alone, and the second
// finds 50 shown against 80 stored and writes the 50. The null notify function shows that a
// callback is optional.
TEST_F(OptionWidgetsTest, SliderShowsAStoredValueOutsideItsRangeClampedAndStoresItAtTheSecondDraw) {
    float gravity = 80.0f;
    auto& slider = add<OptionSlider>(10, 10, 200, &gravity, 0.1f, 50.0f, nullptr);
    EXPECT_EQ(slider.value(), 50.0f);
    redrawNow(*window);
    EXPECT_EQ(gravity, 80.0f);
    redrawNow(*window);
    EXPECT_EQ(gravity, 50.0f);
}

// The typed maximum belongs to the widget and not to the option: a second slider over the same
// float starts with 50 again, although the member still holds 100.
TEST_F(OptionWidgetsTest, SliderRangeTypedByThePlayerHoldsForThatSliderOnly) {
    float gravity = 9.81f;
    auto& slider = add<OptionSlider>(10, 10, 200, &gravity, 0.1f, 50.0f, countNotify);
    redrawNow(*window);
    typeInto(*slider.maximumField(), "100");
    Fl_Slider& bar = *slider.slider();
    leftDrag(*window, bar.x() + 3, bar.y() + 10, bar.x() + bar.w() + 40, bar.y() + 10);
    EXPECT_EQ(gravity, 100.0f);
    // One drag may report several positions on its way, so the exact count is left open.
    EXPECT_GT(notified, 0);
    redrawNow(*window);
    EXPECT_EQ(gravity, 100.0f) << "the draw keeps the player's value";
    // The next start builds the slider with the range of the table again.
    auto& next = add<OptionSlider>(10, 40, 200, &gravity, 0.1f, 50.0f, nullptr);
    EXPECT_EQ(next.maximum(), 50.0f);
    EXPECT_EQ(next.value(), 50.0f);
}

TEST_F(OptionWidgetsTest, IntegerSliderStoresTheValueTruncated) {
    std::int32_t particles = 20;
    auto& slider = add<OptionIntSlider>(10, 10, 200, &particles, 1.0f, 1000.0f, countNotify);
    // Setting an FLTK valuator from code does not run its callback, so the next line runs it by
    // hand as a drag would.
    slider.slider()->value(19.7);  // a drag to a position worth 19.7
    slider.slider()->do_callback();
    EXPECT_EQ(particles, 19);
    EXPECT_EQ(notified, 1);
    redrawNow(*window);
    EXPECT_EQ(slider.value(), 19.0f);
    // -5 is first clamped to the minimum of 1 and then stored as an integer.
    typeInto(*slider.valueField(), "-5");
    EXPECT_EQ(particles, 1) << "typed values are clamped too";
}

// The stored number is the button's position counted from 0, so the order of the labels is part of
// the meaning of the option.
TEST_F(OptionWidgetsTest, RadioColumnStoresTheIndexOfThePressedButton) {
    std::int32_t style = 3;
    auto& column =
        add<OptionRadio>(10, 10, &style,
                         std::vector<std::string_view>{"wireframe", "flat", "box", "beveled box",
                                                       "round", "round - tubed", "metaballs"},
                         countNotify);
    // Seven rows of 21 pixels make a column 147 high.
    EXPECT_EQ(column.h(), 7 * 21);
    EXPECT_EQ(column.button(1)->y() - column.button(0)->y(), 21);
    EXPECT_EQ(column.selectedIndex(), 3);
    redrawNow(*window);
    clickBox(*column.button(6));
    EXPECT_EQ(style, 6);
    EXPECT_EQ(column.selectedIndex(), 6);
    EXPECT_EQ(notified, 1);
    style = 1;
    redrawNow(*window);
    EXPECT_EQ(column.selectedIndex(), 1);
    EXPECT_EQ(column.button(6)->value(), 0);
}

// An index with no button, here 7 among three labels, reads as -1. Unlike the slider, the column
// has no nearest legal value to write back, so the member stays as it is until the player presses
// a button.
TEST_F(OptionWidgetsTest, RadioColumnWithItsMemberOutOfRangeShowsNoButtonAndWritesNothing) {
    std::int32_t physics = 7;
    auto& column = add<OptionRadio>(
        10, 10, &physics,
        std::vector<std::string_view>{"step (for slow computers)", "smooth", "gravity+smooth"},
        nullptr);
    // Three draws, because a slider would have written its clamped value at the second.
    for (int draw = 0; draw < 3; ++draw) redrawNow(*window);
    EXPECT_EQ(column.selectedIndex(), -1);
    EXPECT_EQ(physics, 7);
    physics = -4;  // another writer, also out of range
    redrawNow(*window);
    redrawNow(*window);
    EXPECT_EQ(physics, -4);
    EXPECT_EQ(column.selectedIndex(), -1);
    clickBox(*column.button(1));
    EXPECT_EQ(physics, 1);
    redrawNow(*window);
    EXPECT_EQ(column.selectedIndex(), 1);
}

}  // namespace
}  // namespace mossbrick
