// The quaternion operations of the virtual trackball (Bell's deformed
// sphere): a mouse drag from p1 to p2, in window coordinates scaled to
// -1..1, becomes a rotation quaternion. Quaternions are (x, y, z, w).
#pragma once

namespace mossbrick {

// Radius of the virtual ball in normalised window coordinates.
constexpr float kTrackballSize = 0.8f;

// The rotation of a drag from (p1x, p1y) to (p2x, p2y); the identity when
// both points are equal.
void trackball(float q[4], float p1x, float p1y, float p2x, float p2y);

// dest = q2 * q1 (first q1, then q2). Every 98th call renormalises dest by
// the sum of its squares to keep rounding from growing; the counter is
// shared by every caller of the process.
void addQuats(const float q1[4], const float q2[4], float dest[4]);

// The column-major rotation matrix of the unit quaternion q.
void buildRotmatrix(float m[16], const float q[4]);

// The rotation of phi radians about axis (normalised here).
void axisToQuat(const float axis[3], float phi, float q[4]);

// The rotation of unit quaternion q with its angle multiplied by factor
// (about the same axis); the identity stays the identity.
void scaleRotation(const float q[4], float factor, float out[4]);

// Height of a point at (x, y) on the ball: the sphere near the centre, a
// hyperbolic sheet further out, so the drag never falls off the edge.
float projectToSphere(float radius, float x, float y);

// How many additions since the last renormalisation (for tests).
int quatAdditionsSinceRenormalise();

}  // namespace mossbrick
