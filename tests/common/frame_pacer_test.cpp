#include "common/frame_pacer.h"

#include <gtest/gtest.h>

namespace mossbrick {
namespace {

constexpr double kBeat = 1.0 / FramePacer::kCappedRate;

// Runs passes that each take `work` seconds and waits as the pacer says;
// returns the number of passes in `seconds`.
int passesIn(FramePacer& pacer, double& now, double seconds, double work, bool shown,
             bool swapPaced) {
    const double end = now + seconds;
    int passes = 0;
    while (now < end) {
        pacer.beginPass(now, shown, swapPaced);
        ++passes;
        now += work;
        now += pacer.secondsToWait(now);
    }
    return passes;
}

TEST(FramePacer, WithoutSwapPacingTheLoopKeepsABeatOf120PassesASecond) {
    struct Case {
        double work;
        int passes;
    } cases[] = {
        {0.0001, 120},  // a cheap frame waits out the rest of its beat
        {0.006, 120},   // so does one that takes most of it
        {0.020, 50},    // a slow frame is never held back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        FramePacer pacer;
        double now = 5;
        EXPECT_NEAR(passesIn(pacer, now, 1.0, c.work, true, false), c.passes, 1);
        EXPECT_EQ(pacer.pace(), Pace::kCapped);
    }
}

TEST(FramePacer, ALatePassStartsTheBeatAnewInsteadOfRushing) {
    FramePacer pacer;
    pacer.beginPass(0, true, false);
    pacer.beginPass(kBeat, true, false);
    // Held up for five beats: the next pass still waits a whole beat.
    pacer.beginPass(7 * kBeat, true, false);
    EXPECT_NEAR(pacer.secondsToWait(7 * kBeat), kBeat, 1e-9);
    // Slightly late only: the beat keeps its phase.
    pacer.beginPass(8.5 * kBeat, true, false);
    EXPECT_NEAR(pacer.secondsToWait(8.5 * kBeat), 0.5 * kBeat, 1e-9);
}

TEST(FramePacer, SwapPacingLeavesTheWaitingToTheDisplayUnlessItRunsFarTooFast) {
    FramePacer pacer;
    double now = 0;
    pacer.beginPass(now, true, true);
    EXPECT_EQ(pacer.pace(), Pace::kSwapPaced);
    EXPECT_EQ(pacer.secondsToWait(now), 0);

    pacer.noteRate(7, 0.1);  // 70 passes a second: a 70 Hz display
    pacer.beginPass(now, true, true);
    EXPECT_EQ(pacer.pace(), Pace::kSwapPaced);

    pacer.noteRate(300, 0.1);  // the driver answered yes but does not wait
    pacer.beginPass(now, true, true);
    EXPECT_EQ(pacer.pace(), Pace::kCapped);
    EXPECT_NEAR(passesIn(pacer, now, 1.0, 0.0001, true, true), 120, 1);
}

TEST(FramePacer, AHiddenWindowWaitsAtMostATenthOfASecondPerPass) {
    FramePacer pacer;
    double now = 0;
    pacer.beginPass(now, true, false);
    EXPECT_TRUE(pacer.beginPass(now, false, false)) << "hiding changes the pace";
    EXPECT_NEAR(pacer.secondsToWait(now), FramePacer::kHiddenWait, 1e-9);
    EXPECT_FALSE(pacer.beginPass(now, false, true));
    EXPECT_EQ(pacer.pace(), Pace::kHidden) << "swap pacing means nothing while hidden";
    EXPECT_NEAR(passesIn(pacer, now, 1.0, 0.0001, false, false), 10, 1);
    EXPECT_TRUE(pacer.beginPass(now, true, false)) << "showing changes it back";
    EXPECT_FALSE(pacer.beginPass(now, true, true)) << "swap pacing found later is no change";
}

TEST(FramePacer, TheFrameTimeOfEachStateComesBackWithIt) {
    FramePacer pacer;
    pacer.beginPass(0, true, false);
    pacer.beginPass(1, false, false);
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.0084f), 0.1f) << "first hidden: a guess";
    pacer.beginPass(2, true, false);
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.095f), 0.0084f);
    pacer.beginPass(3, false, false);
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.009f), 0.095f);

    FramePacer startsHidden;
    startsHidden.beginPass(0, false, false);
    startsHidden.beginPass(1, true, false);
    EXPECT_FLOAT_EQ(startsHidden.frameTimeAfterChange(0.1f), static_cast<float>(kBeat));
}

}  // namespace
}  // namespace mossbrick
