/*
 * Keeps no state between calls: the inverse that invertMatrix4 writes can be given to
 * transformLine, the line it maps to intersectPlaneZ, and the hit to cellUnder.
 */
#include "app/picking.h"

#include <cmath>
#include <utility>

namespace mossbrick {

bool invertMatrix4(const float m[16], float out[16]) {
    // Work in doubles on an augmented [m | I], rows of the mathematical
    // matrix: element (r, c) of a column-major matrix is m[c * 4 + r].
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Even the largest entry left in the column is practically zero, so there is nothing to
        // divide by; the limit is absolute, whatever the matrix's scale.
        if (std::fabs(a[pivot][col]) < 1e-12) return false;
        if (pivot != col) std::swap(a[pivot], a[col]);
        const double scale = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Copied first, because the loop below sets a[r][col] to zero while later columns
            // still need the factor.
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[c * 4 + r] = static_cast<float>(a[r][c + 4]);
    return true;
}

void transformPoint(const float m[16], const float p[3], float out[3]) {
    float v[4];
    for (int r = 0; r < 4; ++r) v[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    const float w = v[3] != 0.0f ? v[3] : 1.0f;
    for (int i = 0; i < 3; ++i) out[i] = v[i] / w;
}

void transformLine(const float m[16], float origin[3], float dir[3]) {
    // Both points take the full transform, so a translation cancels in the difference and each
    // point is divided by its own w.
    const float tip[3] = {origin[0] + dir[0], origin[1] + dir[1], origin[2] + dir[2]};
    float newOrigin[3], newTip[3];
    transformPoint(m, origin, newOrigin);
    transformPoint(m, tip, newTip);
    for (int i = 0; i < 3; ++i) {
        origin[i] = newOrigin[i];
        dir[i] = newTip[i] - newOrigin[i];
    }
}

void intersectPlaneZ(const float origin[3], const float dir[3], float planeZ, float hit[3]) {
    const float t = dir[2] != 0.0f ? (planeZ - origin[2]) / dir[2] : 0.0f;
    for (int i = 0; i < 3; ++i) hit[i] = origin[i] + t * dir[i];
}

Cell cellUnder(const float hit[3], int width, int height) {
    // floor, not a plain cast: with width 10, x = -5.5 gives -0.5 and so column -1, where a cast
    // would give 0. The result is not clamped to the field.
    return {static_cast<int>(std::floor(width / 2.0f + hit[0])),
            static_cast<int>(std::floor(height / 2.0f + hit[1]))};
}

}  // namespace mossbrick
