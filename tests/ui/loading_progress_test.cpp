/*
 * Runs the loading sequence through free functions, where the caller owns the counter and passes
 * it to each call that changes it. The attached bars and the label are kept outside the fixture,
 * so they outlive a single test. Each test attaches the bars it needs, then begins, sets a range,
 * steps and finishes.
 */
#include <gtest/gtest.h>

#include "common/log.h"
#include "ui/loading_bars.h"
#include "ui/loading_progress.h"

#include <FL/Fl_Progress.H>  // after GoogleTest: it brings X11's macros

namespace mossbrick {
namespace {

class LoadingProgressTest : public ::testing::Test {
  protected:
    // The bars are members of the fixture and die with it. Detaching them keeps later calls from
    // reaching destroyed widgets and lets the next test start with none.
    void TearDown() override {
        setGameWindowLoadingBar(nullptr);
        setSplashLoadingBar(nullptr);
    }
    Fl_Progress gameBar{0, 0, 100, 10};
    Fl_Progress splashBar{0, 0, 100, 10};
    LogCapture log;
};

TEST_F(LoadingProgressTest, BothBarsFollowBeginRangeStepAndFinish) {
    setGameWindowLoadingBar(&gameBar);
    setSplashLoadingBar(&splashBar);
    // A leftover count, to show that beginLoading resets it.
    int counter = 17;
    beginLoading("loading textures", counter);
    EXPECT_EQ(counter, 0);
    EXPECT_STREQ(gameBar.label(), "loading textures");
    EXPECT_EQ(splashBar.label(), loadingLabel().c_str()) << "the bars show the label, not a copy";

    // The int counter holds 2 while the bars show 2.7; from the first step on they show the whole
    // count.
    setLoadingRange(counter, 2.7f, 5.0f);
    EXPECT_EQ(counter, 2);
    EXPECT_FLOAT_EQ(gameBar.minimum(), 2.7f);
    EXPECT_FLOAT_EQ(splashBar.maximum(), 5.0f);
    EXPECT_FLOAT_EQ(splashBar.value(), 2.7f);

    stepLoading(counter);
    stepLoading(counter);
    EXPECT_EQ(counter, 4);
    EXPECT_FLOAT_EQ(gameBar.value(), 4.0f);
    EXPECT_FLOAT_EQ(splashBar.value(), 4.0f);
    EXPECT_EQ(log.console(), "") << "with a game window no stars are written";

    finishLoading("textures loaded");
    EXPECT_STREQ(splashBar.label(), "textures loaded");
    // The value returns to the minimum, not to zero.
    EXPECT_FLOAT_EQ(gameBar.value(), 2.7f);
}

TEST_F(LoadingProgressTest, StepsPastTheMaximumStartAgainAtTheMinimum) {
    setSplashLoadingBar(&splashBar);
    int counter = 0;
    beginLoading("sounds", counter);
    setLoadingRange(counter, 1.0f, 3.0f);
    for (int i = 0; i < 3; ++i) stepLoading(counter);  // 2, 3, then 4 wraps to 1
    EXPECT_EQ(counter, 1);
    EXPECT_FLOAT_EQ(splashBar.value(), 1.0f);
    // The game window does not exist yet: each step writes a star.
    EXPECT_EQ(log.console(), "***");
}

TEST_F(LoadingProgressTest, WithoutAnyBarOnlyTheCounterMoves) {
    int counter = 0;
    beginLoading("highscores", counter);
    setLoadingRange(counter, 0, 10);
    stepLoading(counter);
    finishLoading("done");
    // finishLoading is not given the counter, so the one step still stands.
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(loadingLabel(), "done");
}

}  // namespace
}  // namespace mossbrick
