#include "common/frame_pacer.h"

#include <gtest/gtest.h>

namespace mossbrick {
namespace {

constexpr double kBeat = 1.0 / FramePacer::kCappedRate;

PassState playing(bool swapPaced = false) {
    PassState state;
    state.swapPaced = swapPaced;
    return state;
}
PassState standingStill(bool sceneMoves) {
    PassState state;
    state.standingStill = true;
    state.sceneMoves = sceneMoves;
    return state;
}
PassState hidden() {
    PassState state;
    state.shown = false;
    return state;
}

struct Count {
    int passes = 0;
    int drawn = 0;
};

// Runs passes that each take `work` seconds and waits as the pacer says;
// counts the passes (and the drawn ones) in `seconds`.
Count passesIn(FramePacer& pacer, double& now, double seconds, double work,
               const PassState& state) {
    const double end = now + seconds;
    Count count;
    while (now < end) {
        pacer.beginPass(now, state);
        ++count.passes;
        if (pacer.draws()) ++count.drawn;
        now += work;
        now += pacer.secondsToWait(now);
    }
    return count;
}

TEST(FramePacer, EachStateHasItsPaceAndRate) {
    struct Case {
        const char* what;
        PassState state;
        Pace pace;
        int passes;  // in a second of cheap passes
        enum Drawn { kEach, kFirst, kNone } drawn;
    } cases[] = {
        {"a running game without swap pacing", playing(), Pace::kCapped, 60, Case::kEach},
        {"paused, the preview spinning", standingStill(true), Pace::kSlow, 20, Case::kEach},
        {"paused with swap pacing: still slow",
         [] {
             PassState s = standingStill(true);
             s.swapPaced = true;
             return s;
         }(),
         Pace::kSlow, 20, Case::kEach},
        // The first still pass shows the state just entered.
        {"paused, nothing moving", standingStill(false), Pace::kStill, 10, Case::kFirst},
        {"hidden", hidden(), Pace::kHidden, 10, Case::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        double now = 5;
        const Count count = passesIn(pacer, now, 1.0, 0.0001, c.state);
        EXPECT_EQ(pacer.pace(), c.pace);
        EXPECT_NEAR(count.passes, c.passes, 1);
        const int drawn[] = {count.passes, 1, 0};
        EXPECT_EQ(count.drawn, drawn[c.drawn]);
    }
}

TEST(FramePacer, ASlowFrameIsNeverHeldBack) {
    struct Case {
        double work;
        int passes;
    } cases[] = {
        {0.006, 60},  // most of its beat: waits out the rest
        {0.020, 50},  // longer than a beat: one pass after the other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        FramePacer pacer;
        double now = 5;
        EXPECT_NEAR(passesIn(pacer, now, 1.0, c.work, playing()).passes, c.passes, 1);
    }
}

TEST(FramePacer, ALatePassStartsTheBeatAnewInsteadOfRushing) {
    FramePacer pacer;
    pacer.beginPass(0, playing());
    pacer.beginPass(kBeat, playing());
    // Held up for five beats: the next pass still waits a whole beat.
    pacer.beginPass(7 * kBeat, playing());
    EXPECT_NEAR(pacer.secondsToWait(7 * kBeat), kBeat, 1e-9);
    // Slightly late only: the beat keeps its phase.
    pacer.beginPass(8.5 * kBeat, playing());
    EXPECT_NEAR(pacer.secondsToWait(8.5 * kBeat), 0.5 * kBeat, 1e-9);
}

TEST(FramePacer, StandingStillWithNothingMovingDrawsOnlyWhatChanged) {
    FramePacer pacer;
    double now = 0;
    pacer.beginPass(now, playing());
    PassState still = standingStill(false);
    pacer.beginPass(now, still);
    EXPECT_TRUE(pacer.draws()) << "the first still pass shows the pause";
    EXPECT_NEAR(pacer.secondsToWait(now), FramePacer::kIdleWait, 1e-9);
    now += 0.1;
    pacer.beginPass(now, still);
    EXPECT_FALSE(pacer.draws());

    // An event comes in: the next pass is due as soon as the cap allows,
    // not at the end of the wait, and it draws.
    EXPECT_NEAR(pacer.secondsToWait(now + 0.001, true), kBeat - 0.001, 1e-9);
    EXPECT_EQ(pacer.secondsToWait(now + 0.05, true), 0);
    now += 0.05;
    still.changed = true;
    pacer.beginPass(now, still);
    EXPECT_TRUE(pacer.draws());
    EXPECT_EQ(pacer.pace(), Pace::kStill);

    // Something starts to move (a particle burst, the options' spin).
    pacer.beginPass(now, standingStill(true));
    EXPECT_EQ(pacer.pace(), Pace::kSlow);
    EXPECT_TRUE(pacer.draws());
}

TEST(FramePacer, SwapPacingLeavesTheWaitingToTheDisplayUnlessItRunsFarTooFast) {
    FramePacer pacer;
    double now = 0;
    pacer.beginPass(now, playing(true));
    EXPECT_EQ(pacer.pace(), Pace::kSwapPaced);
    EXPECT_EQ(pacer.secondsToWait(now), 0);

    pacer.noteRate(7, 0.1);  // 70 passes a second: a 70 Hz display
    pacer.beginPass(now, playing(true));
    EXPECT_EQ(pacer.pace(), Pace::kSwapPaced);

    pacer.noteRate(300, 0.1);  // the driver answered yes but does not wait
    pacer.beginPass(now, playing(true));
    EXPECT_EQ(pacer.pace(), Pace::kCapped);
    EXPECT_NEAR(passesIn(pacer, now, 1.0, 0.0001, playing(true)).passes, 60, 1);
}

TEST(FramePacer, OnlyAnotherKindOfPaceChangesTheFrameTime) {
    struct Step {
        PassState state;
        bool changes;
    } steps[] = {
        {playing(), false},      // the pacer starts at the every-frame kind
        {playing(true), false},  // swap pacing found later: still every frame
        {standingStill(true), true}, {standingStill(false), true},
        {hidden(), false},  // still and hidden both wait for events
        {playing(), true},
    };
    FramePacer pacer;
    for (const Step& step : steps)
        EXPECT_EQ(pacer.beginPass(0, step.state), step.changes) << static_cast<int>(pacer.pace());
}

TEST(FramePacer, TheFrameTimeOfEachKindComesBackWithIt) {
    FramePacer pacer;
    pacer.beginPass(0, playing());
    pacer.beginPass(1, hidden());
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.0167f), 0.1f) << "first hidden: a guess";
    pacer.beginPass(2, standingStill(true));
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.095f), 0.05f) << "first slow: a guess";
    pacer.beginPass(3, playing());
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.049f), 0.0167f);
    pacer.beginPass(4, standingStill(false));
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.017f), 0.095f) << "still as hidden";
    pacer.beginPass(5, standingStill(true));
    EXPECT_FLOAT_EQ(pacer.frameTimeAfterChange(0.1f), 0.049f);

    FramePacer startsHidden;
    startsHidden.beginPass(0, hidden());
    startsHidden.beginPass(1, playing());
    EXPECT_FLOAT_EQ(startsHidden.frameTimeAfterChange(0.1f), static_cast<float>(kBeat));
}

}  // namespace
}  // namespace mossbrick
