/*
 * Converts mouse drags to quaternions, combines them and turns the result into a matrix for
 * OpenGL. trackball lifts both drag points onto the virtual ball, takes the axis from their cross
 * product and the angle from their distance; addQuats accumulates such steps and buildRotmatrix
 * makes them usable for drawing.
 */
#include "render/camera/trackball_math.h"

#include <algorithm>
#include <cmath>

namespace mossbrick {
namespace {

constexpr int kRenormaliseCount = 97;
int quatAdditions = 0;

void cross(const float a[3], const float b[3], float out[3]) {
    // Computed into locals first, so out may be the same array as a or b.
    float x = a[1] * b[2] - a[2] * b[1];
    float y = a[2] * b[0] - a[0] * b[2];
    float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

float dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float length(const float v[3]) {
    return std::sqrt(dot(v, v));
}

}  // namespace

float projectToSphere(float radius, float x, float y) {
    float d = std::sqrt(x * x + y * y);
    // Both formulas agree where they meet: for radius 0.8 the switch is at d = 0.566, where each
    // gives a height of 0.566. At d = 1 the sheet is still 0.32 high.
    if (d < radius * 0.70710678118654752440f) return std::sqrt(radius * radius - d * d);
    float t = radius / 1.41421356237309504880f;
    return t * t / d;
}

void axisToQuat(const float axis[3], float phi, float q[4]) {
    float len = length(axis);
    float s = std::sin(phi / 2.0f);
    for (int i = 0; i < 3; ++i) q[i] = len > 0 ? axis[i] / len * s : 0.0f;
    q[3] = std::cos(phi / 2.0f);
}

void scaleRotation(const float q[4], float factor, float out[4]) {
    // Rounding can push w slightly past 1, for which acos would return NaN.
    const float w = std::clamp(q[3], -1.0f, 1.0f);
    const float angle = 2.0f * std::acos(w);
    const float axis[3] = {q[0], q[1], q[2]};
    if (length(axis) < 1e-7f) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    axisToQuat(axis, angle * factor, out);
}

void trackball(float q[4], float p1x, float p1y, float p2x, float p2y) {
    if (p1x == p2x && p1y == p2y) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    float p1[3] = {p1x, p1y, projectToSphere(kTrackballSize, p1x, p1y)};
    float p2[3] = {p2x, p2y, projectToSphere(kTrackballSize, p2x, p2y)};
    float axis[3];
    // The order p2, p1 goes with the sign layout in buildRotmatrix; swapping just one of them
    // would turn the ball against the drag.
    cross(p2, p1, axis);
    float d[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
    // Half the chord over the radius is the sine of half the angle: points 0.8 apart give t = 0.5
    // and a turn of 60 degrees.
    float t = length(d) / (2.0f * kTrackballSize);
    // Points on the outer sheet can be further apart than the ball's diameter of 1.6, which would
    // put asin out of range.
    if (t > 1.0f) t = 1.0f;
    if (t < -1.0f) t = -1.0f;
    float phi = 2.0f * std::asin(t);
    axisToQuat(axis, phi, q);
}

void addQuats(const float q1[4], const float q2[4], float dest[4]) {
    float t1[3] = {q1[0] * q2[3], q1[1] * q2[3], q1[2] * q2[3]};
    float t2[3] = {q2[0] * q1[3], q2[1] * q1[3], q2[2] * q1[3]};
    float t3[3];
    cross(q2, q1, t3);
    float w = q1[3] * q2[3] - dot(q1, q2);
    // dest is written only after all products are formed, so it may be q1 or q2 itself.
    dest[0] = t1[0] + t2[0] + t3[0];
    dest[1] = t1[1] + t2[1] + t3[1];
    dest[2] = t1[2] + t2[2] + t3[2];
    dest[3] = w;

    if (++quatAdditions > kRenormaliseCount) {
        quatAdditions = 0;
        // Dividing by the squared magnitude rather than its root is the
        // published trackball's way; it only ever corrects tiny drift.
        float mag = dest[0] * dest[0] + dest[1] * dest[1] + dest[2] * dest[2] + dest[3] * dest[3];
        for (int i = 0; i < 4; ++i) dest[i] /= mag;
    }
}

int quatAdditionsSinceRenormalise() {
    return quatAdditions;
}

void buildRotmatrix(float m[16], const float q[4]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y - z * w);
    m[2] = 2.0f * (z * x + y * w);
    m[3] = 0.0f;
    m[4] = 2.0f * (x * y + z * w);
    m[5] = 1.0f - 2.0f * (z * z + x * x);
    m[6] = 2.0f * (y * z - x * w);
    m[7] = 0.0f;
    m[8] = 2.0f * (z * x - y * w);
    m[9] = 2.0f * (y * z + x * w);
    m[10] = 1.0f - 2.0f * (y * y + x * x);
    m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

}  // namespace mossbrick
