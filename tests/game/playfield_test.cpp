/*
 * Checks the state a new Playfield starts in, the log lines of its destruction, and the rules by
 * which tiles fit into the grid. A placed tile occupies its cells with its own blocks, so trying a
 * new position for it takes a fixed order: remove, fits, place.
 */
#include <gtest/gtest.h>

#include "game/playfield.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

TEST(Playfield, AFreshFieldHoldsOneFallingTileAndThreePreviews) {
    CoreState state;
    PresentationRecorder view;
    Playfield field(18, 9, view);
    ASSERT_EQ(field.tiles.size(), 1u);
    EXPECT_EQ(field.previews.size(), 3u);
    EXPECT_EQ(field.score, 1);
    // The first point is shown at once instead of being counted up.
    EXPECT_EQ(field.shownScore, 1);
    EXPECT_EQ(field.level, 1);
    EXPECT_FLOAT_EQ(field.previewSlide, -4);
    EXPECT_TRUE(field.settling);
    EXPECT_FALSE(field.gameOver);
    EXPECT_FLOAT_EQ(field.fallPosition, field.currentTile()->row + 1.0f);
    EXPECT_EQ(field.cells.size(), 9u * 18u);
}

TEST(Playfield, DestructionLogsItsLinesInOrder) {
    CoreState state;
    PresentationRecorder view;
    { Playfield field(12, 6, view); }
    // The inner block has already destroyed the field here. Console and error output are kept
    // apart, so their order relative to each other is not checked.
    EXPECT_EQ(state.logs.console(), "\nplayfield-tiles free'd.\nseffects free'd.");
    EXPECT_EQ(state.logs.error(), "\npreviewtiles free'd.");
}

TEST(Playfield, FitsTestsOnlyTheBlocksAgainstTheEdgesAndTheGrid) {
    CoreState state;
    PresentationRecorder view;
    Playfield field(12, 6, view);
    clearTiles(field);
    auto line = makeTile({".2.", ".2.", ".2."}, 0, 0);  // blocks in matrix column 1
    // fits takes the row first, addRestingTile the column. Column -1 puts the blocks into grid
    // column 0 and column 4 into 5, the last of six; row 9 puts the top block into row 11, the
    // last of twelve.
    EXPECT_TRUE(field.fits(*line, 0, -1));              // empty matrix column 0 hangs outside
    EXPECT_FALSE(field.fits(*line, 0, -2));             // a block would leave the grid
    EXPECT_TRUE(field.fits(*line, 0, 4));
    EXPECT_FALSE(field.fits(*line, 0, 5));
    EXPECT_FALSE(field.fits(*line, -1, 0));
    EXPECT_TRUE(field.fits(*line, 9, 0));
    EXPECT_FALSE(field.fits(*line, 10, 0));

    Tile& placed = addRestingTile(field, {".2.", ".2.", ".2."}, 2, 0);
    EXPECT_FALSE(field.fits(placed, 0, 2)) << "a placed tile collides with itself";
    auto before = field.cells;
    field.remove(placed);
    EXPECT_TRUE(field.fits(placed, 0, 2));
    field.place(placed);
    EXPECT_EQ(field.cells, before);
    // Matrix column 1 of a tile at column 2 is grid column 3.
    EXPECT_EQ(field.cellAt(1, 3), &placed.at(1, 1));
}

TEST(Tile, CellTestAndBlockCount) {
    auto tile = makeTile({"2..", "33.", "..4"}, 0, 0);
    EXPECT_EQ(tile->blockCount(), 4);
    // The row counts from the bottom, although the strings list the top row first. Positions
    // outside the matrix give false.
    EXPECT_TRUE(tile->hasBlockAt(0, 2));  // column 0, top row
    EXPECT_TRUE(tile->hasBlockAt(2, 0));
    EXPECT_FALSE(tile->hasBlockAt(1, 0));
    EXPECT_FALSE(tile->hasBlockAt(-1, 0));
    EXPECT_FALSE(tile->hasBlockAt(0, 3));
    EXPECT_FALSE(tile->hasBlockAt(3, 1));
    tile->setFade(0.5f);
    EXPECT_FLOAT_EQ(tile->fade, 0.5f);
    EXPECT_FLOAT_EQ(tile->at(1, 1).fade, 0.5f);
    EXPECT_FLOAT_EQ(tile->at(0, 1).fade, 0.5f);
}

}  // namespace
}  // namespace mossbrick
