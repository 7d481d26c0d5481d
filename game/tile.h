#pragma once
// A rigid group of up to nine blocks in a 3 x 3 matrix. Landed tiles stay
// tiles: the grid only points into their matrices, so a tile's storage must
// never move while it is on the field (the playfield holds them by pointer).
#include "game/block.h"

namespace mossbrick {

struct Tile {
    static constexpr int kSize = 3;

    Block cells[kSize * kSize];  // row-major, row 0 is the tile's bottom row
    int rows = kSize;
    int columns = kSize;
    int color = 2;      // tile colour, the only one shown in "classic tetris"
    float fade = 1.0f;  // transparency of the whole tile (ghost and probe 0.5)
    int column = 0;     // grid position of matrix cell (0, 0)
    int row = 0;
    float velocity = 0;  // rows per second, negative downwards (gravity physics)
    float x = 0;         // displayed position, glides after column and row
    float y = 0;
    float angle = 0;        // displayed rotation in degrees
    float targetAngle = 0;  // +-90 per quarter turn, never wrapped
    float angleLag = 0;     // targetAngle - angle, refreshed by the motion update
    bool moved = true;      // moved down and its landing not sounded yet

    // An empty 3 x 3 tile (the ghost and the computer player's probe). Draws
    // no random numbers.
    Tile() = default;
    // A new tile of the given shape (0..21) at a grid position, with a random
    // tile colour and a random colour per block, drawn in that order.
    Tile(int shape, int column, int row);

    Block& at(int r, int c) { return cells[r * columns + c]; }
    const Block& at(int r, int c) const { return cells[r * columns + c]; }

    // True when (column, row) lies in the matrix and holds a block.
    bool hasBlockAt(int column, int row) const;
    int blockCount() const;
    bool empty() const { return blockCount() == 0; }
    void setFade(float value);
};

}  // namespace mossbrick
