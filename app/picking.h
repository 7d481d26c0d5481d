// The maths of mouse picking: the picking line goes from eye space into
// playfield space through the inverse modelview matrix and meets the middle
// plane of the block layer. Matrices are column-major, as OpenGL keeps them.
#pragma once

namespace mossbrick {

// Gauss-Jordan elimination with partial pivoting. False (and `out` left
// unspecified) when m is singular.
bool invertMatrix4(const float m[16], float out[16]);

// m * (p, 1), divided by the resulting w unless that is 0.
void transformPoint(const float m[16], const float p[3], float out[3]);

// Maps the line (origin, dir) through m: the image of origin, and the image
// of origin + dir minus that.
void transformLine(const float m[16], float origin[3], float dir[3]);

// Where the line meets the plane z = planeZ; the origin itself when the line
// runs parallel to the plane.
void intersectPlaneZ(const float origin[3], const float dir[3], float planeZ, float hit[3]);

// The cell of a width x height field under a point of playfield space
// (the field centred on the origin, one unit per cell).
struct Cell {
    int column = 0;
    int row = 0;
};
Cell cellUnder(const float hit[3], int width, int height);

}  // namespace mossbrick
