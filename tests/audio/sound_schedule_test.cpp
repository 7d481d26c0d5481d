// Delayed and echoing sounds stepped tick by tick without a mixer: the
// combo echoes' volumes and spacing, a single delayed play, records that
// wait while sound effects are off, and plays that find no channel.
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_schedule.h"

namespace mossbrick {
namespace {

struct Play {
    double at;  // seconds since the first tick
    int slot;
    float volume;
};

// Ticks the schedule at 80 frames per second for `seconds` and returns
// every play with the time it happened.
std::vector<Play> run(SoundSchedule& schedule, double seconds, double start = 0, int channel = 3) {
    constexpr float kFrame = 0.0125f;
    std::vector<Play> plays;
    double now = start;
    for (int tick = 0; tick < static_cast<int>(seconds / kFrame + 0.5); ++tick, now += kFrame) {
        schedule.update(kFrame, [&](int slot, float volume, int) {
            plays.push_back({now, slot, volume});
            return channel;
        });
    }
    return plays;
}

TEST(SoundSchedule, ComboEchoesFadeOutInTenthsOfASecond) {
    struct Case {
        int slot;
        float step;
        std::vector<float> volumes;
    };
    const Case cases[] = {
        {12, 0.5f, {1.0f, 0.5f}},                                             // quad combo
        {13, 0.25f, {1.0f, 0.75f, 0.5f, 0.25f}},                              // five-combo
        {14, 0.16666667f, {1.0f, 0.8333f, 0.6667f, 0.5f, 0.3333f, 0.1667f}},  // larger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        SoundSchedule schedule;
        schedule.echo(c.slot, 1.0f, 0.1f, c.step, 0, 2147483647);
        const std::vector<Play> plays = run(schedule, 2.0);
        ASSERT_EQ(plays.size(), c.volumes.size());
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].slot, c.slot);
            EXPECT_NEAR(plays[i].volume, c.volumes[i], 1e-3);
            if (i == 0) {
                EXPECT_DOUBLE_EQ(plays[i].at, 0.0) << "the first play is at the next tick";
            } else {
                // 0.1 s apart, to within one frame of rounding.
                EXPECT_NEAR(plays[i].at - plays[i - 1].at, 0.1, 0.0126);
            }
        }
        EXPECT_TRUE(schedule.pending().empty()) << "a spent echo is dropped";
    }
}

TEST(SoundSchedule, DelayedSoundPlaysOnceAfterItsDelay) {
    SoundSchedule schedule;
    schedule.schedule(10, 1.0f, 1.5f, 0);  // the game-over voice
    const std::vector<Play> plays = run(schedule, 4.0);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].slot, 10);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_NEAR(plays[0].at, 1.5, 0.0126);
    EXPECT_TRUE(schedule.pending().empty());
}

TEST(SoundSchedule, PendingSoundWaitsWhileNotUpdatedAndKeepsItsRemainingDelay) {
    SoundSchedule schedule;
    schedule.schedule(7, 0.3f, 1.0f, 0);
    EXPECT_TRUE(run(schedule, 0.4).empty());
    // Sound effects off for a while: nobody updates the schedule.
    ASSERT_EQ(schedule.pending().size(), 1u);
    EXPECT_NEAR(schedule.pending()[0].timer, 0.6f, 1e-4);
    // On again, it plays after the 0.6 s that were left, not at once and
    // not after the whole delay.
    const std::vector<Play> plays = run(schedule, 2.0, 10.0);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NEAR(plays[0].at, 10.6, 0.0126);
}

TEST(SoundSchedule, PlayWithoutAFreeChannelStillCountsAndRecordsTheChannel) {
    SoundSchedule schedule;
    schedule.echo(12, 1.0f, 0.1f, 0.5f, 0, 2147483647);
    schedule.update(0.0125f, [](int, float, int) { return -1; });
    ASSERT_EQ(schedule.pending().size(), 1u);
    EXPECT_EQ(schedule.pending()[0].channel, -1);
    EXPECT_FLOAT_EQ(schedule.pending()[0].volume, 0.5f);
    EXPECT_EQ(run(schedule, 1.0).size(), 1u) << "only the second play is left";
}

TEST(SoundSchedule, RepeatsEndAnEchoBeforeItsVolumeDoes) {
    SoundSchedule schedule;
    schedule.echo(5, 1.0f, 0.05f, 0.1f, 0, 2);  // three plays, volume left over
    EXPECT_EQ(run(schedule, 1.0).size(), 3u);
    EXPECT_TRUE(schedule.pending().empty());
}

}  // namespace
}  // namespace mossbrick
