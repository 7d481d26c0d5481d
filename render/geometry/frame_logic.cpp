#include "render/geometry/frame_logic.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/block.h"
#include "game/playfield.h"
#include "game/tile.h"
#include "options/variant_tables.h"

namespace mossbrick {

namespace {

constexpr ClockMs kBackgroundSwapMs = 5000;
constexpr float kBackgroundFadeRate = 1.1f;  // per second

}  // namespace

float cameraDistance(const Playfield* field) {
    if (!field) return 20.0f;
    return 20.0f * static_cast<float>(field->height) / static_cast<float>(variantTables.heights[1]);
}

void stepBackgroundFade(BackgroundFade& bg, ClockMs now, float frameSeconds) {
    if (now - bg.swapTime > kBackgroundSwapMs) {
        bg.swapTime = now;
        bg.fading = true;
        bg.fade = 1;
        std::swap(bg.current, bg.next);
        std::swap(bg.width[0], bg.width[1]);
    }
    if (bg.fading) {
        bg.fade -= frameSeconds * kBackgroundFadeRate;
        if (bg.fade <= 0) bg.fading = false;
    }
}

int ghostRestingRow(Playfield& field, const Tile& falling) {
    // Lift the tile's own cells out of the grid, remembering what they held,
    // so that the grid is restored exactly even if the tile was not placed.
    Block* saved[Tile::kSize * Tile::kSize] = {};
    auto forEachCell = [&](auto&& visit) {
        for (int r = 0; r < Tile::kSize; ++r)
            for (int c = 0; c < Tile::kSize; ++c) {
                int row = falling.row + r, column = falling.column + c;
                if (falling.at(r, c).empty() || !field.inside(row, column)) continue;
                visit(field.cells[row * field.width + column], saved[r * Tile::kSize + c]);
            }
    };
    forEachCell([](Block*& cell, Block*& keep) {
        keep = cell;
        cell = nullptr;
    });
    int row = falling.row;
    while (field.fits(falling, row - 1, falling.column)) --row;
    forEachCell([](Block*& cell, Block*& keep) { cell = keep; });
    return row;
}

bool fillGhost(Playfield& field) {
    const Tile* falling = field.currentTile();
    if (!falling) return false;
    Tile& ghost = field.ghost;
    std::copy(std::begin(falling->cells), std::end(falling->cells), std::begin(ghost.cells));
    ghost.rows = falling->rows;
    ghost.columns = falling->columns;
    ghost.color = falling->color;
    ghost.column = falling->column;
    ghost.row = falling->row;
    ghost.setFade(0.5f);
    // The ghost never enters the grid: only the falling tile is lifted out
    // while the resting row is searched, and put back before drawing.
    int row = ghostRestingRow(field, *falling);
    if (row != ghost.row) ghost.moved = true;
    ghost.row = row;
    ghost.x = static_cast<float>(ghost.column);
    ghost.y = static_cast<float>(ghost.row);
    return true;
}

}  // namespace mossbrick
