/*
 * Builds a partly filled playfield that depends only on its arguments: random tiles packed into
 * the lower rows, then a falling tile, a fade effect and fixed score figures. Seeding comes first
 * so that each later draw repeats for the same seed.
 */
#include "tests/support/showcase_field.h"

#include "common/random.h"
#include "game/tile_shapes.h"

namespace mossbrick {

namespace {

// Only filled blocks count: with limit 5 and row 4, a tile passes if its blocks are all in its own
// row 0.
bool withinRows(const Tile& tile, int row, int limit) {
    for (int r = 0; r < Tile::kSize; ++r)
        for (int c = 0; c < Tile::kSize; ++c)
            if (!tile.at(r, c).empty() && row + r >= limit) return false;
    return true;
}

}  // namespace

std::unique_ptr<Playfield> makeShowcaseField(Presentation& view, std::uint32_t seed, int filledRows,
                                             int width, int height) {
    seedRand15(seed);
    auto field = std::make_unique<Playfield>(height, width, view);
    for (auto& tile : field->tiles) field->remove(*tile);
    field->tiles.clear();

    // Pack the lower rows from the bottom left, trying a few shapes at every
    // spot and leaving the odd hole where none fits.
    for (int row = 0; row < filledRows; ++row)
        for (int column = -2; column < field->width; ++column)
            for (int attempt = 0; attempt < 4; ++attempt) {
                // Multiplying before dividing matters, as the integer division alone would give 0
                // for a draw below the range.
                int shape = rand15() * kShapeCount / kRand15Range;
                // Columns start at -2 so that a shape with blank left columns can still reach the
                // left wall.
                auto tile = std::make_unique<Tile>(shape, column, row);
                tile->moved = false;
                if (!withinRows(*tile, row, filledRows) || !field->fits(*tile, row, column))
                    continue;
                field->place(*tile);
                field->tiles.push_back(std::move(tile));
                break;
            }

    // Added after the packed tiles so it is last in the list. A field 10 wide and 20 high puts it
    // at column 4, row 16; if the packing reaches that spot, it is left out.
    auto falling = std::make_unique<Tile>(2, field->width / 2 - 1, field->height - 4);
    if (field->fits(*falling, falling->row, falling->column)) {
        falling->angleLag = 20;  // caught in the middle of a turn
        field->place(*falling);
        field->tiles.push_back(std::move(falling));
    }

    auto effect = std::make_unique<FadeEffect>();
    for (int i = 0; i < 4; ++i) {
        Block block;
        block.color = 2 + i;
        block.fade = 0.8f;
        // Colours 2 to 5 sit at columns 2 to 5. With 6 filled rows (0 to 5) they are at height 7,
        // leaving row 6 between.
        effect->addBlock(block, static_cast<float>(2 + i), static_cast<float>(filledRows + 1), 0);
    }
    field->effects.push_back(std::move(effect));
    field->previewSlide = 0;
    field->score = field->shownScore = 1234;
    field->level = 3;
    return field;
}

int occupiedCells(const Playfield& field) {
    int count = 0;
    for (const Block* cell : field.cells) count += cell != nullptr;
    return count;
}

}  // namespace mossbrick
