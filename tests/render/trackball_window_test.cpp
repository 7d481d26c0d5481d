// The trackball window's mouse handling; the window is never shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/frame_stats.h"
#include "render/camera/trackball_window.h"
#include "tests/render/quaternion_check.h"

namespace mossbrick {
namespace {

// Builds a new window for each test, so no pan, zoom or spin carries over; the last argument is
// the mode, which decides what each button does.
class TrackballWindowTest : public ::testing::Test {
  protected:
    TrackballWindow window{0, 0, 200, 100, "trackball", 2};
};

TEST_F(TrackballWindowTest, ModeTwoLeavesTheLeftButtonToTheGame) {
    window.press(1, 10, 10);
    EXPECT_FALSE(window.drag(1, 50, 60));
    EXPECT_EQ(window.pan_x, 0);
    EXPECT_EQ(window.zoom, 0);
    EXPECT_FALSE(window.spinning);
    // A unit quaternion with w = 1 has nothing left in x, y and z, so the scene has not turned.
    EXPECT_FLOAT_EQ(window.rot_quat[3], 1.0f);
}

TEST_F(TrackballWindowTest, MiddleButtonPansAndWheelZooms) {
    window.press(2, 10, 10);
    EXPECT_TRUE(window.drag(2, 25, 4));
    // Each drag counts from the previous position: 15, then 5 more. Counted from the press both
    // times, pan_x would end at 35.
    EXPECT_TRUE(window.drag(2, 30, 0));
    EXPECT_EQ(window.pan_x, 20);
    EXPECT_EQ(window.pan_y, 10);  // y runs downwards in the window
    window.wheel(-3);
    EXPECT_EQ(window.zoom, -12);
}

TEST_F(TrackballWindowTest, RightDragSpinsUntilTheNextRightPress) {
    window.press(3, 100, 50);
    EXPECT_FALSE(window.drag(3, 100, 50)) << "a drag that does not move changes nothing";
    EXPECT_FALSE(window.spinning);
    EXPECT_TRUE(window.drag(3, 120, 50));
    EXPECT_TRUE(window.spinning);
    // A level drag turns about the vertical axis, so the turn shows in y, the second component.
    const float afterDrag = window.rot_quat[1];
    EXPECT_NE(afterDrag, 0.0f);
    // Released, the scene keeps turning by the last step every frame.
    window.advanceRotation();
    EXPECT_GT(std::fabs(window.rot_quat[1]), std::fabs(afterDrag));
    window.press(2, 0, 0);
    EXPECT_TRUE(window.spinning) << "only the rotate button stops the spin";
    window.press(3, 0, 0);
    EXPECT_FALSE(window.spinning);
}

TEST(TrackballWindowSpin, TurnsAsFastInOneSecondAtAnyFrameRate) {
    // One second of spin after the same drag, at 60 and at 300 frames per
    // second, turns the scene as far as 80 frames of 1/80 s each.
    auto angleAfterOneSecond = [](float framesPerSecond) {
        TrackballWindow window(0, 0, 200, 100, "trackball", 2);
        window.press(3, 100, 50);
        window.drag(3, 102, 50);
        // Copied after the drag, since the drag itself already turns the scene and only the spin
        // is to be measured.
        const float start[4] = {window.rot_quat[0], window.rot_quat[1], window.rot_quat[2],
                                window.rot_quat[3]};
        frameTime = 1.0f / framesPerSecond;
        // Adding 0.5 before the cast rounds to the nearest whole number of frames.
        for (int frame = 0; frame < static_cast<int>(framesPerSecond + 0.5f); ++frame)
            window.advanceRotation();
        frameTime = kInitialFrameTime;
        // The angle between the start and the end orientation.
        const float dot = start[0] * window.rot_quat[0] + start[1] * window.rot_quat[1] +
                          start[2] * window.rot_quat[2] + start[3] * window.rot_quat[3];
        // The result lies between 0 and pi, so the turn in one second must stay below half a
        // revolution for the figures to be comparable.
        return 2.0f * std::acos(std::min(1.0f, std::fabs(dot)));
    };
    const float atDesignRate = angleAfterOneSecond(80);
    EXPECT_GT(atDesignRate, 0.1f);
    EXPECT_NEAR(angleAfterOneSecond(60), atDesignRate, 0.01f);
    EXPECT_NEAR(angleAfterOneSecond(300), atDesignRate, 0.01f);
}

TEST_F(TrackballWindowTest, ResetPutsTheCameraBackAndStopsTheSpin) {
    window.press(3, 100, 50);
    window.drag(3, 130, 20);
    // A middle press leaves the spin running, so pan, zoom and spin are all set when the reset
    // comes.
    window.press(2, 10, 10);
    window.drag(2, 30, 0);
    window.wheel(5);
    window.advanceRotation();
    window.resetCamera();
    EXPECT_FALSE(window.spinning);
    EXPECT_EQ(window.pan_x, 0);
    EXPECT_EQ(window.pan_y, 0);
    EXPECT_EQ(window.zoom, 0);
    expectQuat(window.rot_quat, 0, 0, 0, 1);
    window.advanceRotation();
    EXPECT_FLOAT_EQ(window.rot_matrix[0], 1.0f) << "the identity once more after a frame";
    EXPECT_FLOAT_EQ(window.rot_matrix[5], 1.0f);
}

TEST(TrackballWindowModes, OtherModesRotateLeftZoomMiddlePanRight) {
    TrackballWindow window(0, 0, 200, 100, "trackball", 0);
    // In mode 0 the middle button zooms: moving up from y = 10 to y = 4 adds 6, where mode 2 would
    // pan.
    window.press(2, 0, 10);
    window.drag(2, 0, 4);
    EXPECT_EQ(window.zoom, 6);
    window.press(3, 0, 0);
    window.drag(3, 7, 0);
    EXPECT_EQ(window.pan_x, 7);
    window.press(1, 100, 50);
    window.drag(1, 90, 40);
    EXPECT_TRUE(window.spinning);
}

}  // namespace
}  // namespace mossbrick
