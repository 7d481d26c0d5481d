/*
 * Tests the trackball in two layers: the quaternion functions on their own, then a window that is
 * fed presses, drags, wheel steps and frames and read back through its public fields. A right drag
 * that moves in mode 2 turns rot_quat and leaves a step behind, which advanceRotation applies
 * again on each call until a rotate press or a reset. Fixture tests get a fresh window each, while
 * frameTime and the count of quaternion additions are shared by the whole process.
 */
#include <gtest/gtest.h>

#include "tests/support/matrix_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/frame_stats.h"
#include "render/camera/trackball_math.h"
#include "render/camera/trackball_window.h"

namespace mossbrick {
namespace {

// Compares component by component, so the sign counts: q and -q are the same rotation, but only
// one of them passes.
void expectQuat(const float q[4], float x, float y, float z, float w) {
    EXPECT_NEAR(q[0], x, 1e-4f);
    EXPECT_NEAR(q[1], y, 1e-4f);
    EXPECT_NEAR(q[2], z, 1e-4f);
    EXPECT_NEAR(q[3], w, 1e-4f);
}

TEST(TrackballMath, NoDragIsTheIdentity) {
    float q[4] = {9, 9, 9, 9};
    trackball(q, 0.3f, -0.2f, 0.3f, -0.2f);
    expectQuat(q, 0, 0, 0, 1);
}

TEST(TrackballMath, DragFromTheCentreTurnsAboutTheVerticalAxis) {
    // p1 = (0, 0) lies on the sphere at z = 0.8, p2 = (0.5, 0) at
    // z = sqrt(0.64 - 0.25); axis p2 x p1 = (0, -0.4, 0).
    float q[4];
    trackball(q, 0, 0, 0.5f, 0);
    const float t = std::sqrt(0.25f + std::pow(0.8f - std::sqrt(0.39f), 2.0f)) / 1.6f;
    // The quaternion holds the sine and cosine of half the angle, so asin(t) is used without
    // doubling; y is negative because the axis points along -y.
    const float half = std::asin(t);
    expectQuat(q, 0, -std::sin(half), 0, std::cos(half));
}

TEST(TrackballMath, OutsideTheBallThePointLiesOnTheHyperbolicSheet) {
    EXPECT_NEAR(projectToSphere(0.8f, 0.3f, 0.4f), std::sqrt(0.64f - 0.25f), 1e-6f);
    // The sheet's height is 0.8 * 0.8 / 2 = 0.32 over the distance from the centre, used beyond
    // 0.566; at 0.6 that gives 0.533.
    EXPECT_NEAR(projectToSphere(0.8f, 0.6f, 0.0f), 0.32f / 0.6f, 1e-6f);
    EXPECT_NEAR(projectToSphere(0.8f, 0.0f, -1.6f), 0.32f / 1.6f, 1e-6f);
}

TEST(TrackballMath, AddingQuaternionsComposesTheirMatrices) {
    // The matrix of a quaternion is the transposed rotation (the published
    // trackball's convention), so M(q2 q1) = M(q1) M(q2).
    const float axis1[3] = {1, 2, 3}, axis2[3] = {-2, 0.5f, 1};
    float q1[4], q2[4], sum[4];
    axisToQuat(axis1, 0.7f, q1);
    axisToQuat(axis2, -1.3f, q2);
    addQuats(q1, q2, sum);
    float m1[16], m2[16], mSum[16], product[16];
    buildRotmatrix(m1, q1);
    buildRotmatrix(m2, q2);
    buildRotmatrix(mSum, sum);
    test::multiply4(m1, m2, product);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(mSum[i], product[i], 1e-5f) << "element " << i;
}

TEST(TrackballMath, QuarterTurnAboutZ) {
    // The length 5 must drop out: the quaternion has unit length only if the axis is normalised
    // first.
    const float z[3] = {0, 0, 5};
    float q[4], m[16];
    axisToQuat(z, static_cast<float>(M_PI / 2), q);
    expectQuat(q, 0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
    buildRotmatrix(m, q);
    const float expected[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6f) << "element " << i;
}

TEST(TrackballMath, EveryNinetyEighthAdditionDividesBySumOfSquares) {
    const float identity[4] = {0, 0, 0, 1};
    const float doubled[4] = {0, 0, 0, 2};
    // Earlier tests may have moved the count, so the loop runs until it reads 97; the next
    // addition is then the 98th.
    float dest[4];
    while (quatAdditionsSinceRenormalise() != 97) addQuats(identity, identity, dest);
    addQuats(doubled, identity, dest);
    EXPECT_EQ(quatAdditionsSinceRenormalise(), 0);
    expectQuat(dest, 0, 0, 0, 0.5f);  // 2 / (2 * 2), not 2 / 2
    addQuats(doubled, identity, dest);
    expectQuat(dest, 0, 0, 0, 2.0f);
}

// ---- The window's mouse handling (the window is never shown) ----------------

class TrackballWindowTest : public ::testing::Test {
  protected:
    TrackballWindow window{0, 0, 200, 100, "trackball", 2};
};

TEST_F(TrackballWindowTest, ModeTwoLeavesTheLeftButtonToTheGame) {
    window.press(1, 10, 10);
    // The mouse has moved 40 and 50 pixels here, so the false comes from the button and not from a
    // drag without motion.
    EXPECT_FALSE(window.drag(1, 50, 60));
    EXPECT_EQ(window.pan_x, 0);
    EXPECT_EQ(window.zoom, 0);
    EXPECT_FALSE(window.spinning);
    EXPECT_FLOAT_EQ(window.rot_quat[3], 1.0f);
}

TEST_F(TrackballWindowTest, MiddleButtonPansAndWheelZooms) {
    window.press(2, 10, 10);
    EXPECT_TRUE(window.drag(2, 25, 4));
    EXPECT_TRUE(window.drag(2, 30, 0));
    // Each drag adds its distance from the previous position: 15 + 5 = 20 across, 6 + 4 = 10 up.
    EXPECT_EQ(window.pan_x, 20);
    EXPECT_EQ(window.pan_y, 10);  // y runs downwards in the window
    window.wheel(-3);
    // Four units of zoom per wheel step, with the sign kept.
    EXPECT_EQ(window.zoom, -12);
}

TEST_F(TrackballWindowTest, RightDragSpinsUntilTheNextRightPress) {
    window.press(3, 100, 50);
    EXPECT_FALSE(window.drag(3, 100, 50)) << "a drag that does not move changes nothing";
    EXPECT_FALSE(window.spinning);
    EXPECT_TRUE(window.drag(3, 120, 50));
    EXPECT_TRUE(window.spinning);
    const float afterDrag = window.rot_quat[1];
    EXPECT_NE(afterDrag, 0.0f);
    // Released, the scene keeps turning by the last step every frame.
    window.advanceRotation();
    // Magnitudes are compared because the sign only tells which way the drag went.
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
        const float start[4] = {window.rot_quat[0], window.rot_quat[1], window.rot_quat[2],
                                window.rot_quat[3]};
        // The step has to scale with frameTime: at 60 frames each must turn 80 / 60 = 1.33 design
        // steps, at 300 about 0.27.
        frameTime = 1.0f / framesPerSecond;
        for (int frame = 0; frame < static_cast<int>(framesPerSecond + 0.5f); ++frame)
            window.advanceRotation();
        // frameTime is global, so it is put back for tests that run later.
        frameTime = kInitialFrameTime;
        // The angle between the start and the end orientation.
        const float dot = start[0] * window.rot_quat[0] + start[1] * window.rot_quat[1] +
                          start[2] * window.rot_quat[2] + start[3] * window.rot_quat[3];
        // fabs treats q and -q as the same orientation, and min keeps a dot product rounded above
        // 1 from making acos return NaN.
        return 2.0f * std::acos(std::min(1.0f, std::fabs(dot)));
    };
    const float atDesignRate = angleAfterOneSecond(80);
    // Without this a scene that never turned would pass the two comparisons below.
    EXPECT_GT(atDesignRate, 0.1f);
    EXPECT_NEAR(angleAfterOneSecond(60), atDesignRate, 0.01f);
    EXPECT_NEAR(angleAfterOneSecond(300), atDesignRate, 0.01f);
}

TEST(TrackballMath, ScaledRotationKeepsItsAxis) {
    const float axis[3] = {0, 0, 2};
    float q[4], half[4];
    axisToQuat(axis, 0.6f, q);
    scaleRotation(q, 0.5f, half);
    expectQuat(half, 0, 0, std::sin(0.15f), std::cos(0.15f));
    const float identity[4] = {0, 0, 0, 1};
    scaleRotation(identity, 7.0f, half);
    expectQuat(half, 0, 0, 0, 1);
}

TEST_F(TrackballWindowTest, ResetPutsTheCameraBackAndStopsTheSpin) {
    window.press(3, 100, 50);
    window.drag(3, 130, 20);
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
    // A leftover step would turn the scene in this extra frame; with both diagonal elements at 1
    // no rotation is left.
    window.advanceRotation();
    EXPECT_FLOAT_EQ(window.rot_matrix[0], 1.0f) << "the identity once more after a frame";
    EXPECT_FLOAT_EQ(window.rot_matrix[5], 1.0f);
}

TEST(TrackballWindowModes, OtherModesRotateLeftZoomMiddlePanRight) {
    TrackballWindow window(0, 0, 200, 100, "trackball", 0);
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
