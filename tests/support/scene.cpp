/*
 * Builds playfields from drawn patterns and reads them back as characters. makeTile() turns text
 * into a tile; the add functions check that it fits, place it in the grid and hand it to the tile
 * list. CoreState wraps a test: it copies the globals, sets known values and restores the copies
 * when it is destroyed.
 */
#include "tests/support/scene.h"

#include <cassert>

#include "common/frame_stats.h"
#include "common/random.h"
#include "game/scoring.h"

namespace mossbrick::testing {

std::unique_ptr<Tile> makeTile(const std::vector<std::string>& topFirst, int column, int row) {
    auto tile = std::make_unique<Tile>();
    tile->column = column;
    tile->row = row;
    tile->x = static_cast<float>(column);
    tile->y = static_cast<float>(row);
    tile->moved = false;
    const int rows = static_cast<int>(topFirst.size());
    assert(rows <= 3 && "a tile has at most three rows");
    for (int i = 0; i < rows; ++i) {
        const std::string& line = topFirst[i];
        for (int c = 0; c < static_cast<int>(line.size()) && c < 3; ++c) {
            // Other characters leave the block as the tile was constructed with it.
            if (line[c] < '2' || line[c] > '5') continue;
            // The last line drawn goes to tile row 0: with two lines, the first lands in row 1 and
            // the second in row 0.
            Block& block = tile->at(rows - 1 - i, c);
            block.color = line[c] - '0';
            block.fade = 1.0f;
        }
    }
    return tile;
}

void clearTiles(Playfield& field) {
    // remove() needs living tiles, and clearing the list destroys them, so the grid comes first.
    for (auto& tile : field.tiles) field.remove(*tile);
    field.tiles.clear();
}

Tile& addRestingTile(Playfield& field, const std::vector<std::string>& topFirst, int column,
                     int row) {
    auto tile = makeTile(topFirst, column, row);
    assert(field.fits(*tile, row, column) && "scene tile overlaps another");
    // Moving the unique_ptr into the list does not move the tile, so this reference stays valid
    // for the caller.
    Tile& placed = *tile;
    field.place(placed);
    field.tiles.push_back(std::move(tile));
    return placed;
}

Tile& addFallingTile(Playfield& field, const std::vector<std::string>& topFirst, int column,
                     int row) {
    auto tile = makeTile(topFirst, column, row);
    assert(field.fits(*tile, row, column) && "scene tile overlaps another");
    // This flag is all that sets the tile apart from a resting one.
    tile->moved = true;
    Tile& placed = *tile;
    field.place(placed);
    field.tiles.push_back(std::move(tile));
    return placed;
}

void addRow(Playfield& field, int row, const std::string& colours) {
    for (int column = 0; column < static_cast<int>(colours.size()); column += 3) {
        std::string part = colours.substr(column, 3);
        // "22....345" gives tiles at columns 0 and 6; the blank middle part adds none.
        if (part.find_first_of("2345") == std::string::npos) continue;
        addRestingTile(field, {part}, column, row);
    }
}

char cellColour(const Playfield& field, int row, int column) {
    const Block* block = field.cellAt(row, column);
    return block ? static_cast<char>('0' + block->color) : '.';
}

std::string rowColours(const Playfield& field, int row) {
    std::string colours;
    for (int column = 0; column < field.width; ++column) colours += cellColour(field, row, column);
    return colours;
}

// The initialisers copy the globals before the body overwrites them. The fixed seed makes random
// draws repeat from test to test.
CoreState::CoreState()
    : savedOptions_(options), savedFrameTime_(frameTime), savedLevelUp_(lastLevelUp) {
    options = Options{};
    frameTime = kInitialFrameTime;
    lastLevelUp = 0;
    seedRand15(12345);
}

CoreState::~CoreState() {
    // The random source is not saved like the other globals; it is set to an empty one instead.
    setRand15Source({});
    options = savedOptions_;
    frameTime = savedFrameTime_;
    lastLevelUp = savedLevelUp_;
}

void stepTimes(Playfield& field, int steps) {
    for (int i = 0; i < steps; ++i) field.step();
}

}  // namespace mossbrick::testing
