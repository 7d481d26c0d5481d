/*
 * Drives a LoadingBars object through its sequence of begin, setRange, step and finish, and
 * compares its counter with what the attached progress bars show. Each test attaches a different
 * set of bars: both, the splash bar alone, or none. The captured log shows the console stars that
 * stand in for a missing game window bar.
 */
#include <gtest/gtest.h>

#include "common/log.h"
#include "ui/loading_bars.h"

#include <FL/Fl_Progress.H>  // after GoogleTest: it brings X11's macros

namespace mossbrick {
namespace {

class LoadingProgressTest : public ::testing::Test {
  protected:
    LoadingBars bars;
    Fl_Progress gameBar{0, 0, 100, 10};
    Fl_Progress splashBar{0, 0, 100, 10};
    LogCapture log;
};

TEST_F(LoadingProgressTest, BothBarsFollowBeginRangeStepAndFinish) {
    bars.setGameWindowBar(&gameBar);
    bars.setSplashBar(&splashBar);
    bars.setRange(17, 20);  // a counter left over from an earlier sequence
    bars.begin("loading textures");
    EXPECT_EQ(bars.counter(), 0);
    EXPECT_STREQ(gameBar.label(), "loading textures");
    EXPECT_EQ(splashBar.label(), bars.label().c_str()) << "the bars show the label, not a copy";

    // The counter drops the fraction (2.7 becomes 2) while the bars keep 2.7. Two steps then bring
    // counter and bars to 4.
    bars.setRange(2.7f, 5.0f);
    EXPECT_EQ(bars.counter(), 2);
    EXPECT_FLOAT_EQ(gameBar.minimum(), 2.7f);
    EXPECT_FLOAT_EQ(splashBar.maximum(), 5.0f);
    EXPECT_FLOAT_EQ(splashBar.value(), 2.7f);

    bars.step();
    bars.step();
    EXPECT_EQ(bars.counter(), 4);
    EXPECT_FLOAT_EQ(gameBar.value(), 4.0f);
    EXPECT_FLOAT_EQ(splashBar.value(), 4.0f);
    EXPECT_EQ(log.console(), "") << "with a game window no stars are written";

    bars.finish("textures loaded");
    EXPECT_STREQ(splashBar.label(), "textures loaded");
    // Finishing moves the bar from 4 back to its minimum.
    EXPECT_FLOAT_EQ(gameBar.value(), 2.7f);
}

TEST_F(LoadingProgressTest, StepsPastTheMaximumStartAgainAtTheMinimum) {
    bars.setSplashBar(&splashBar);
    bars.begin("sounds");
    bars.setRange(1.0f, 3.0f);
    // Reaching the maximum of 3 does not wrap yet, only passing it does.
    for (int i = 0; i < 3; ++i) bars.step();  // 2, 3, then 4 wraps to 1
    EXPECT_EQ(bars.counter(), 1);
    EXPECT_FLOAT_EQ(splashBar.value(), 1.0f);
    // The game window does not exist yet: each step writes a star.
    EXPECT_EQ(log.console(), "***");
}

TEST_F(LoadingProgressTest, WithoutAnyBarOnlyTheCounterMoves) {
    bars.begin("highscores");
    bars.setRange(0, 10);
    bars.step();
    bars.finish("done");
    // Finishing changes the label but leaves the counter at 1.
    EXPECT_EQ(bars.counter(), 1);
    EXPECT_EQ(bars.label(), "done");
}

}  // namespace
}  // namespace mossbrick
