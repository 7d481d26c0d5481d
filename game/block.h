#pragma once
// One cell of a tile's 3 x 3 matrix; block effects animate copies of it.

namespace mossbrick {

struct Block {
    int color = 0;      // 0 empty; 2..5 one of the four block colours (1 is never used)
    float fade = 1.0f;  // 1.0 normal; ghost and probe tiles use 0.5
    // Animation state, used only by the copies that block effects animate.
    float x = 0, y = 0, z = 0;     // position in playfield cells
    float vx = 0, vy = 0, vz = 0;  // cells per second
    float rx = 0, ry = 0, rz = 0;  // degrees
    float wx = 0, wy = 0, wz = 0;  // degrees per second

    bool empty() const { return color == 0; }
    void clear() { *this = Block{}; }
};

}  // namespace mossbrick
