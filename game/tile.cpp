#include "game/tile.h"

#include "common/random.h"
#include "game/tile_shapes.h"

namespace mossbrick {
namespace {
int randomBlockColor() {
    return 2 + rand15() / 8192;
}
}  // namespace

Tile::Tile(int shape, int column, int row)
    : column(column), row(row), x(static_cast<float>(column)), y(static_cast<float>(row)) {
    // The tile colour is drawn first, then one colour per block from the
    // bottom row up; replays depend on this order.
    color = randomBlockColor();
    for (int r = 0; r < rows; ++r) {
        const char* pattern = shapeRow(shape, r);
        for (int c = 0; c < columns; ++c) {
            if (pattern[c] != '0') continue;
            Block& block = at(r, c);
            block.color = randomBlockColor();
            block.fade = 1.0f;
        }
    }
}

bool Tile::hasBlockAt(int column, int row) const {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return false;
    return !at(row, column).empty();
}

int Tile::blockCount() const {
    int count = 0;
    for (const Block& block : cells) count += block.empty() ? 0 : 1;
    return count;
}

void Tile::setFade(float value) {
    fade = value;
    for (Block& block : cells) block.fade = value;
}

}  // namespace mossbrick
