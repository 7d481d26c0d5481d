/*
 * Compares the status line character by character and checks how the frame time is smoothed. Start
 * and current time are set by hand, so no result depends on a clock.
 */
#include <gtest/gtest.h>

#include "ui/status_text.h"

namespace mossbrick {
namespace {

TEST(StatusText, RunningGame) {
    StatusFigures f;
    f.hasPlayfield = true;
    f.score = 42;
    f.level = 3;
    f.gameStart = 1000;
    // 150000 ms are two and a half minutes; the text shows whole minutes only, hence 2.
    f.now = 1000 + 150000;
    f.frameTime = 0.0125f;
    f.triangleCount = 5000;
    EXPECT_EQ(buildStatusText(f),
              "score: 42 level: 3 time: 2 min 80 fps;  62 triangs/frame;  50 ktriangs/sec;  ; "
              "https://mossbrick.example.org/");
}

TEST(StatusText, WithoutAGameInTheFirstMinuteWithANote) {
    StatusFigures f;
    f.gameStart = 500;
    // One millisecond short of a full minute, so still 0 min.
    f.now = 500 + 59999;
    f.frameTime = 0.03f;
    f.note = "uploading the score...";
    EXPECT_EQ(
        buildStatusText(f),
        " time: 0 min 33.3333 fps;  0 triangs/frame;  0 ktriangs/sec;  uploading the score...;  ; "
        "https://mossbrick.example.org/");
}

TEST(FrameTime, MovesATenthOfTheWayPerStatusStep) {
    // 4 passes in 0.1 s measure 0.025 s a pass.
    EXPECT_FLOAT_EQ(smoothFrameTime(0.0125f, 4), 0.9f * 0.0125f + 0.1f * 0.025f);
    // After about twenty steps (two seconds) the figure is close to the rate.
    float t = 0.0125f;
    // One pass in 0.1 s measures 0.1 s, so t approaches 0.1 from below: after 20 steps about
    // 0.089, or 11.2 fps.
    for (int i = 0; i < 20; ++i) t = smoothFrameTime(t, 1);
    EXPECT_NEAR(1.0f / t, 10.0f, 1.5f);
    EXPECT_GT(1.0f / t, 10.0f);
}

}  // namespace
}  // namespace mossbrick
