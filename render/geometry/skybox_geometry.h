#pragma once
// The skybox as plain numbers: a box of edge 200 around the origin, one
// inward-facing textured quad per skybox slot. The renderer sends these
// quads to OpenGL; the picture generator paints each face by asking which
// direction every texel is seen in, so the six pictures meet without seams.
// No OpenGL here.
#include <array>
#include <cmath>

namespace mossbrick {

struct SkyVertex {
    float x, y, z;  // box corner
    float s, t;     // texture coordinate (t = 0 is the top row of the picture)
};

struct SkyFace {
    int slot;          // skybox slot (0 right, 1 left, 2 top, 3 bottom, 4 front, 5 back)
    float nx, ny, nz;  // inward normal
    std::array<SkyVertex, 4> corners;
};

constexpr float kSkyLow = -100.0f;
constexpr float kSkyHigh = 100.0f;

// The faces in drawing order. Before drawing, the box is turned by 180
// degrees about y, which puts the "front" picture (slot 4) ahead of the
// camera, behind the playfield.
constexpr std::array<SkyFace, 6> kSkyFaces = {{
    {5,
     0,
     0,
     1,
     {{{kSkyHigh, kSkyHigh, kSkyLow, 1, 0},
       {kSkyHigh, kSkyLow, kSkyLow, 1, 1},
       {kSkyLow, kSkyLow, kSkyLow, 0, 1},
       {kSkyLow, kSkyHigh, kSkyLow, 0, 0}}}},
    {4,
     0,
     0,
     -1,
     {{{kSkyLow, kSkyLow, kSkyHigh, 1, 1},
       {kSkyLow, kSkyHigh, kSkyHigh, 1, 0},
       {kSkyHigh, kSkyHigh, kSkyHigh, 0, 0},
       {kSkyHigh, kSkyLow, kSkyHigh, 0, 1}}}},
    {3,
     0,
     1,
     0,
     {{{kSkyLow, kSkyLow, kSkyLow, 0, 0},
       {kSkyLow, kSkyLow, kSkyHigh, 0, 1},
       {kSkyHigh, kSkyLow, kSkyHigh, 1, 1},
       {kSkyHigh, kSkyLow, kSkyLow, 1, 0}}}},
    {2,
     0,
     -1,
     0,
     {{{kSkyLow, kSkyHigh, kSkyLow, 0, 1},
       {kSkyLow, kSkyHigh, kSkyHigh, 0, 0},
       {kSkyHigh, kSkyHigh, kSkyHigh, 1, 0},
       {kSkyHigh, kSkyHigh, kSkyLow, 1, 1}}}},
    {1,
     -1,
     0,
     0,
     {{{kSkyLow, kSkyLow, kSkyLow, 1, 1},
       {kSkyLow, kSkyLow, kSkyHigh, 0, 1},
       {kSkyLow, kSkyHigh, kSkyHigh, 0, 0},
       {kSkyLow, kSkyHigh, kSkyLow, 1, 0}}}},
    {0,
     1,
     0,
     0,
     {{{kSkyHigh, kSkyLow, kSkyLow, 0, 1},
       {kSkyHigh, kSkyLow, kSkyHigh, 1, 1},
       {kSkyHigh, kSkyHigh, kSkyHigh, 1, 0},
       {kSkyHigh, kSkyHigh, kSkyLow, 0, 0}}}},
}};

// The face that carries skybox slot `slot`.
constexpr const SkyFace& skyFaceForSlot(int slot) {
    for (const SkyFace& face : kSkyFaces)
        if (face.slot == slot) return face;
    return kSkyFaces[0];
}

// The point of the box at texture coordinate (s, t) of a face. Every face
// is an axis-aligned square whose corners carry the four corners of the
// picture, so the position is bilinear (in fact affine) in s and t.
constexpr std::array<float, 3> skyPointAt(const SkyFace& face, float s, float t) {
    // Find the corners at (0,0), (1,0) and (0,1) of the picture.
    std::array<float, 3> p00{}, p10{}, p01{};
    for (const SkyVertex& v : face.corners) {
        if (v.s == 0 && v.t == 0) p00 = {v.x, v.y, v.z};
        if (v.s == 1 && v.t == 0) p10 = {v.x, v.y, v.z};
        if (v.s == 0 && v.t == 1) p01 = {v.x, v.y, v.z};
    }
    std::array<float, 3> p{};
    for (int i = 0; i < 3; ++i) p[i] = p00[i] + s * (p10[i] - p00[i]) + t * (p01[i] - p00[i]);
    return p;
}

// Whether the box covers every pixel of a view drawn with `modelview` and
// the perspective `projection` (OpenGL's column-major matrices; the
// modelview turns and moves, as the camera does, but does not scale): the
// eye is inside the box with the corners of the near plane clear of its
// faces, and the far plane lies beyond its farthest corner. A frame that
// draws the box then needs no colour clear.
inline bool skyCoversView(const float (&modelview)[16], const float (&projection)[16]) {
    const float* m = modelview;
    const float* p = projection;
    if (p[11] != -1 || p[0] == 0 || p[5] == 0) return false;  // not a perspective
    const float nearPlane = p[14] / (p[10] - 1), farPlane = p[14] / (p[10] + 1);
    const float reach = nearPlane * std::sqrt(1 + 1 / (p[0] * p[0]) + 1 / (p[5] * p[5]));
    for (int axis = 0; axis < 3; ++axis) {
        // The eye in the box's coordinates: a turn's inverse is its transpose.
        const float eye =
            -(m[4 * axis] * m[12] + m[4 * axis + 1] * m[13] + m[4 * axis + 2] * m[14]);
        if (std::fabs(eye) + reach >= kSkyHigh) return false;
    }
    for (const float x : {kSkyLow, kSkyHigh})
        for (const float y : {kSkyLow, kSkyHigh})
            for (const float z : {kSkyLow, kSkyHigh})
                if (-(m[2] * x + m[6] * y + m[10] * z + m[14]) >= farPlane) return false;
    return true;
}

}  // namespace mossbrick
