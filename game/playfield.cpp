/*
 * Holds the grid of block pointers over the tiles that own the blocks, and runs one tick of a
 * game. Placing and removing a tile work at its own row and column, and the fit test checks a
 * position against the same grid. A tick advances motion and effects first, then settling, falling
 * and landing, and starts clearing last, once the field is at rest. The settling, drop and clear
 * flags carry this sequence from one tick to the next.
 */
#include "game/playfield.h"

#include <cassert>

#include "common/frame_stats.h"
#include "common/log.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {

Playfield::Playfield(int height, int width, Presentation& view, const bool* demo)
    : cells(static_cast<std::size_t>(width * height), nullptr),
      height(height),
      width(width),
      view_(view),
      demo_(demo) {
    assert(width >= 3 && height >= 3 && "a playfield must hold a whole tile");
    tiles.reserve(50);
    for (int i = 0; i < 3; ++i) addPreview();
    spawnTile();
    fallPosition = static_cast<float>(currentTile()->row + 1);
}

Playfield::~Playfield() {
    tiles.clear();
    logConsole("\nplayfield-tiles free'd.");
    previews.clear();
    logError("\npreviewtiles free'd.");
    destroyEffects(effects);
}

// ---- Grid -------------------------------------------------------------------

bool Playfield::fits(const Tile& tile, int row, int column) const {
    for (int r = 0; r < Tile::kSize; ++r) {
        for (int c = 0; c < Tile::kSize; ++c) {
            // Empty cells of the matrix may hang over the edge: a tile whose left matrix column is
            // empty can fit at column -1.
            if (tile.at(r, c).empty()) continue;
            if (!inside(row + r, column + c)) return false;
            if (cellAt(row + r, column + c) != nullptr) return false;
        }
    }
    return true;
}

void Playfield::place(Tile& tile) {
    for (int r = 0; r < Tile::kSize; ++r) {
        for (int c = 0; c < Tile::kSize; ++c) {
            if (tile.at(r, c).empty()) continue;
            assert(inside(tile.row + r, tile.column + c) && "placing a tile outside the grid");
            if (!inside(tile.row + r, tile.column + c)) continue;
            // Stores the address of the tile's own block, so a placed tile must not move in
            // memory. Row 2, column 3 of a grid 10 wide is index 23.
            cells[(tile.row + r) * width + tile.column + c] = &tile.at(r, c);
        }
    }
}

// Finds the cells from the tile's present row and column, so it has to run before either changes.
void Playfield::remove(const Tile& tile) {
    for (int r = 0; r < Tile::kSize; ++r) {
        for (int c = 0; c < Tile::kSize; ++c) {
            if (tile.at(r, c).empty() || !inside(tile.row + r, tile.column + c)) continue;
            cells[(tile.row + r) * width + tile.column + c] = nullptr;
        }
    }
}

Tile* Playfield::currentTile() {
    return tiles.empty() ? nullptr : tiles.back().get();
}

const Tile* Playfield::currentTile() const {
    return tiles.empty() ? nullptr : tiles.back().get();
}

bool Playfield::effectsGateOpen() const {
    return effects.empty() || effects.back()->isDone();
}

int Playfield::gameLength() const {
    return clampIndex(options.game_length, kLengthCount);
}

// ---- One tick ------------------------------------------------------------------

void Playfield::step() {
    updateAllMotion();
    movingCounted_ = true;
    updateEffects(effects);
    advanceScoreCounter();
    // Climbs from -3 to about 0 in 0.3 seconds of frame time.
    if (previewSlide < 0) previewSlide += frameTime * 10;
    // While an effect holds the gate shut, settling stays set and is tried again on the next tick.
    if (settling && effectsGateOpen() && !settleStep()) settling = false;
    if (!puzzlePace()) {
        checkLevel();
        fallPosition += frameTime * fallSpeed;
    }
    gravityRowStep();
    if (dropping) dropStep();
    landingDecision();
    landingSounds();
    const bool clearNow = checkClears && allAtRest() && effectsGateOpen();
    // Clearing splits and prunes tiles; the next step counts afresh.
    movingCounted_ = false;
    if (clearNow) clearingPass();
}

}  // namespace mossbrick
