/*
 * Checks the trackball's quaternion functions against values worked out by hand: dragging,
 * projecting a point, building a quaternion from an axis, adding, scaling and conversion to a
 * matrix. Quaternions are float[4] in the order x, y, z, w, and results come back through an array
 * the caller passes. The count of additions outlives a single test, so the test that depends on it
 * first brings it to a known value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/camera/trackball_math.h"
#include "tests/render/quaternion_check.h"
#include "tests/support/matrix_helpers.h"

namespace mossbrick {
namespace {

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
    // The chord between the two points over the ball's diameter, 2 * 0.8 = 1.6, is the sine of
    // half the angle: about 0.53 / 1.6 = 0.33.
    const float t = std::sqrt(0.25f + std::pow(0.8f - std::sqrt(0.39f), 2.0f)) / 1.6f;
    const float half = std::asin(t);
    expectQuat(q, 0, -std::sin(half), 0, std::cos(half));
}

TEST(TrackballMath, OutsideTheBallThePointLiesOnTheHyperbolicSheet) {
    EXPECT_NEAR(projectToSphere(0.8f, 0.3f, 0.4f), std::sqrt(0.64f - 0.25f), 1e-6f);
    // 0.6 lies beyond 0.8 / sqrt(2) = 0.566, where the sheet z = 0.32 / d takes over from the
    // sphere; the distance 0.5 above is still inside.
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
    float dest[4];
    while (quatAdditionsSinceRenormalise() != 97) addQuats(identity, identity, dest);
    addQuats(doubled, identity, dest);
    EXPECT_EQ(quatAdditionsSinceRenormalise(), 0);
    expectQuat(dest, 0, 0, 0, 0.5f);  // 2 / (2 * 2), not 2 / 2
    // The count has just gone back to 0, so this sum is left undivided and w stays 2.
    addQuats(doubled, identity, dest);
    expectQuat(dest, 0, 0, 0, 2.0f);
}

TEST(TrackballMath, ScaledRotationKeepsItsAxis) {
    const float axis[3] = {0, 0, 2};
    float q[4], half[4];
    axisToQuat(axis, 0.6f, q);
    scaleRotation(q, 0.5f, half);
    expectQuat(half, 0, 0, std::sin(0.15f), std::cos(0.15f));
    const float identity[4] = {0, 0, 0, 1};
    // The identity has no axis to keep, so the factor must make no difference.
    scaleRotation(identity, 7.0f, half);
    expectQuat(half, 0, 0, 0, 1);
}

}  // namespace
}  // namespace mossbrick
