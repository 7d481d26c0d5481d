// Deleting blocks: full rows, lines of equal colours, and splitting the
// broken tiles into their connected parts, which then fall again.
#include <array>
#include <string>

#include "common/log.h"
#include "common/random.h"
#include "game/playfield.h"
#include "game/sound_cues.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {
namespace {

// The step from one cell of a line to the next. Four directions are enough: the scan goes up row
// by row and from left to right, so it meets a line first at the end these steps lead away from.
struct Direction {
    int columnStep, rowStep;
};
// Tried in this order: right, up, up-right, up-left.
constexpr std::array<Direction, 4> kLineDirections{{{+1, 0}, {0, +1}, {+1, +1}, {-1, +1}}};

int gameStyle() {
    return clampIndex(options.game_style, 4);
}

int randomEmitterKind() {
    return rand15() * 3 / kRand15Range;
}

// Takes the falling tile off the grid for a scan, so it is never deleted.
class FallingTileLifted {
  public:
    // The destructor puts the tile back on every return path of a scan. Until then its cells read
    // as empty, so a row that only the falling tile completes is not full.
    explicit FallingTileLifted(Playfield& field) : field_(field), tile_(field.currentTile()) {
        if (tile_) field_.remove(*tile_);
    }
    ~FallingTileLifted() {
        if (tile_) field_.place(*tile_);
    }

  private:
    Playfield& field_;
    Tile* tile_;
};

}  // namespace

// The order matters: rows, then colour lines in what is left, then the split, which needs the
// holes both have made. A row and a line in one pass add 2 to combo. A split alone adds nothing
// but still returns early, so the bonus waits for a pass that changes nothing.
void Playfield::clearingPass() {
    int style = gameStyle();
    bool rows = style != kTintrow && clearFullRow();
    bool lines = style != kClassicTetris && clearColorLines();
    bool split = splitTiles();
    if (rows) combo += 1;
    if (lines) combo += 1;
    if (combo > stats.largestCombo) stats.largestCombo = combo;
    if (rows || lines || split) {
        // The next pass runs once the pieces have settled.
        settling = true;
        pruneTiles();
        return;
    }
    awardComboBonus();
}

bool Playfield::clearFullRow() {
    FallingTileLifted lifted(*this);
    // Drawn even when no row is full. A recording keeps the generator's seed, so adding, dropping
    // or moving a draw shifts the later ones.
    view_.setEmitterKind(randomEmitterKind());
    // Only the lowest full row goes in one pass.
    for (int row = 0; row < height; ++row) {
        if (cellAt(row, 0) && deleteRowIfFull(row)) return true;
    }
    return false;
}

bool Playfield::deleteRowIfFull(int row) {
    for (int column = 0; column < width; ++column) {
        if (!cellAt(row, column)) return false;
    }
    std::unique_ptr<BlockEffect> effect = createBlockEffect();
    // The flashes run from left to right: with 10 columns the last block's comes after 0.9 s.
    for (int i = 0; i < width; ++i) deleteBlock(row, i, *effect, 0.1f * i);
    effects.push_back(std::move(effect));
    score += 10;
    stats.rowsDeleted += 1;
    float x = rand15() / static_cast<float>(kRand15Range) * width + 0.5f - width / 2.0f;
    view_.addFloatingText3D({x, row + 0.5f - height / 2.0f, 0}, 0, 150, "+10", 2, true);
    view_.playSound(kRowSound, 1.0f, 0);
    return true;
}

bool Playfield::clearColorLines() {
    FallingTileLifted lifted(*this);
    const int minimum = gameStyle() == kTintrow ? 3 : 4;
    view_.setEmitterKind(randomEmitterKind());
    std::unique_ptr<BlockEffect> effect = createBlockEffect();

    // Deletions take effect during the scan: later cells see the holes.
    int total = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Block* start = cellAt(row, column);
            if (!start) continue;
            // Copied because deleting a run clears the start block. The directions still to try
            // then measure 0 from here: with a minimum of 4, a row and a column of four that share
            // this corner lose the row, and three blocks of the column stay.
            const int color = start->color;
            for (const Direction& d : kLineDirections) {
                int length = 0;
                for (int c = column, r = row;
                     inside(r, c) && cellAt(r, c) && cellAt(r, c)->color == color;
                     c += d.columnStep, r += d.rowStep) {
                    ++length;
                }
                if (length < minimum) continue;
                int deleted = deleteRun(column, row, d.columnStep, d.rowStep, color, 0, *effect);
                total += deleted;
                stats.colorLinesDeleted += 1;
                view_.addFloatingText3D({column - width / 2.0f, row - height / 2.0f, 0}, 0, 150,
                                        "+" + std::to_string(deleted), 2, true);
            }
        }
    }

    if (effect->hasBlocks()) effects.push_back(std::move(effect));
    effect.reset();
    if (total == 0) return false;
    score += total;
    view_.playSound(kColorLineSound, 1.0f, 0);
    return true;
}

int Playfield::deleteRun(int column, int row, int columnStep, int rowStep, int color, int count,
                         BlockEffect& effect) {
    // The flashes travel along the line at 0.1 s per block.
    while (inside(row, column) && cellAt(row, column) && cellAt(row, column)->color == color) {
        deleteBlock(row, column, effect, 0.1f * count);
        column += columnStep;
        row += rowStep;
        count += 1;
    }
    return count;
}

void Playfield::deleteBlock(int row, int column, BlockEffect& effect, float delaySeconds) {
    Block*& cell = cells[row * width + column];
    // The effect and the particles read the block first, then clear() empties it inside its tile,
    // and only then is the grid's pointer dropped. Tile and grid must both forget the block.
    effect.addBlock(*cell, static_cast<float>(column), static_cast<float>(row), 0);
    view_.emitExplosion(options.particles, cell->color, {column + 0.5f, row + 0.5f, 0},
                        delaySeconds);
    view_.scheduleSound(kFlashSound, 0.3f, delaySeconds, 0);
    cell->clear();
    cell = nullptr;
}

bool Playfield::splitTiles() {
    bool anySplit = false;
    // New parts go to the front, so the list length is read anew each time.
    for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
        // The list owns its tiles through unique_ptr, so this pointer survives the insert below.
        // The last entry, the falling tile, is not split.
        Tile* tile = tiles[i].get();
        // Each turn cuts off the part around the lowest-numbered block, until the rest is one
        // piece. Blocks at 0, 2 and 8 do not touch: 0 goes, then 2, and 8 stays in the old tile.
        for (;;) {
            int first = -1;
            for (int k = 0; k < Tile::kSize * Tile::kSize && first < 0; ++k) {
                if (!tile->cells[k].empty()) first = k;
            }
            if (first < 0) break;

            // Flood fill through the four side neighbours, blocks only.
            std::array<bool, 9> inPart{};
            std::array<int, 9> stack{};
            int top = 0, partSize = 0;
            stack[top++] = first;
            inPart[first] = true;
            while (top > 0) {
                int k = stack[--top];
                ++partSize;
                int r = k / Tile::kSize, c = k % Tile::kSize;
                const int neighbours[4][2] = {{r, c - 1}, {r, c + 1}, {r + 1, c}, {r - 1, c}};
                for (const auto& n : neighbours) {
                    // Tested before the index is formed: row 0, column 3 would become 3, the first
                    // cell of row 1.
                    if (!tile->hasBlockAt(n[1], n[0])) continue;
                    int index = n[0] * Tile::kSize + n[1];
                    if (inPart[index]) continue;
                    // Marked when pushed, so no cell enters the stack twice and nine places
                    // suffice.
                    inPart[index] = true;
                    stack[top++] = index;
                }
            }
            if (partSize == tile->blockCount()) break;

            auto part = std::make_unique<Tile>(*tile);
            for (int k = 0; k < Tile::kSize * Tile::kSize; ++k) {
                if (!inPart[k]) {
                    part->cells[k].clear();
                    continue;
                }
                tile->cells[k].clear();
                int r = k / Tile::kSize, c = k % Tile::kSize;
                // The grid must follow the blocks into the new tile, or it would point at the ones
                // just cleared.
                cells[(part->row + r) * width + part->column + c] = &part->cells[k];
            }
            // In front, so that the falling tile stays last.
            tiles.insert(tiles.begin(), std::move(part));
            ++i;  // the tile being split moved one place back
            anySplit = true;
        }
    }
    return anySplit;
}

void Playfield::pruneTiles() {
    // Backwards, so an erase shifts only entries already visited.
    for (std::size_t i = tiles.size(); i-- > 0;) {
        if (!tiles[i]->empty()) continue;
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
        logConsole("prune-");
    }
}

}  // namespace mossbrick
