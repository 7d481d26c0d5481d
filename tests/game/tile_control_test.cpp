/*
 * Moves, turns and drops a falling tile on a small field and checks its cell, its displayed
 * position, and the sounds and layers that come out. Tests either pass their tile to shiftTile and
 * rotateTile, or use the key operations, which act on the current tile. The sound options are
 * global and read at each key operation, so a test sets them before the move they concern.
 */
#include <gtest/gtest.h>

#include "game/playfield.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

class TileControlTest : public ::testing::Test {
  protected:
    // Twelve rows by six columns. A new field already has a falling tile, so it is cleared to
    // leave only what a test adds.
    TileControlTest() : field(12, 6, view) { clearTiles(field); }

    CoreState state;
    PresentationRecorder view;
    Playfield field;
};

TEST_F(TileControlTest, ShiftsRestartTheGlideFromTheOldCellAndStopAtTheWall) {
    Tile& line = addFallingTile(field, {".2.", ".2.", ".2."}, 0, 3);
    line.x = 0.4f;  // somewhere mid-glide
    // The arguments are the row step, then the column step. The line fills the middle column of
    // its matrix, so at column -1 it stands in field column 0 and one more step left is refused.
    EXPECT_TRUE(field.shiftTile(line, 0, -1));
    EXPECT_EQ(line.column, -1);
    EXPECT_FLOAT_EQ(line.x, 0.0f);
    EXPECT_FLOAT_EQ(line.y, 3.0f);
    auto before = field.cells;
    EXPECT_FALSE(field.shiftTile(line, 0, -1));
    EXPECT_EQ(line.column, -1);
    EXPECT_EQ(field.cells, before);
    EXPECT_TRUE(field.shiftTile(line, -3, 0));
    EXPECT_FALSE(field.shiftTile(line, -1, 0));
}

TEST_F(TileControlTest, FourTurnsBringTheMatrixBackAndAddAFullCircle) {
    Tile& tile = addFallingTile(field, {"2..", "34.", ".5."}, 2, 4);
    Tile start = tile;
    field.rotateTile(tile, 1);
    // Clockwise with row 0 at the bottom: the top-left block goes top-right.
    EXPECT_EQ(tile.at(2, 2).color, 2);
    for (int i = 0; i < 3; ++i) field.rotateTile(tile, 1);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(tile.cells[k].color, start.cells[k].color) << k;
    // Turns add up without wrapping at 360, so the turn back below gives 270 and not -90.
    EXPECT_FLOAT_EQ(tile.targetAngle, 360.0f);
    field.rotateTile(tile, -1);
    EXPECT_FLOAT_EQ(tile.targetAngle, 270.0f);
    EXPECT_FLOAT_EQ(tile.x, 2.0f) << "a turn does not move the display";
}

TEST_F(TileControlTest, ABlockedTurnKicksOneColumnTowardsTheMiddle) {
    // A vertical line against a wall turns into a row that needs all three
    // columns of its matrix, one of which lies outside the field.
    struct Case {
        int column, expectedColumn;
    };
    // At column 4 the turned row needs columns 4 to 6 but the last is 5, so it moves to 3; at -1
    // it moves to 0.
    for (Case c : {Case{4, 3}, Case{-1, 0}}) {
        SCOPED_TRACE(c.column);
        clearTiles(field);
        Tile& line = addFallingTile(field, {".2.", ".2.", ".2."}, c.column, 4);
        field.rotateTile(line, 1);
        EXPECT_EQ(line.column, c.expectedColumn);
        EXPECT_FLOAT_EQ(line.targetAngle, 90.0f);
        EXPECT_EQ(line.at(1, 0).color, 2);
        EXPECT_EQ(line.at(1, 2).color, 2);
    }
}

TEST_F(TileControlTest, AKickThatAlsoFailsLeavesTheTileAsItWas) {
    // Column 3 is at most half of 6: the kick goes right, into the wall.
    addRestingTile(field, {"2"}, 3, 4);
    // Turned, this line would fill row 4 from column 3 to 5 and hit the resting block; kicked to
    // column 4 it would need column 6.
    Tile& line = addFallingTile(field, {"..2", "..2", "..2"}, 3, 4);
    Tile before = line;
    field.rotateTile(line, 1);
    EXPECT_EQ(line.column, 3);
    EXPECT_FLOAT_EQ(line.targetAngle, 0.0f);
    // A turned matrix would have this corner empty, so the block here shows that no turn remains.
    EXPECT_EQ(line.at(2, 2).color, before.at(2, 2).color);
}

TEST_F(TileControlTest, KeyOperationsPlayTheRotateSoundAsTheOptionsSay) {
    Tile& tile = addFallingTile(field, {".2.", ".2.", ".2."}, 2, 4);
    options.move_sound = true;
    field.moveLeft();
    field.moveRight();
    options.move_sound = false;
    field.moveLeft();
    field.rotate(0);  // not a turn, but the sound rule still holds
    options.rotate_sound = false;
    field.rotate(1);
    // Two moves with move_sound on and the zero turn give slot 0 three times; the third move and
    // the real turn are silent.
    EXPECT_EQ(view.playedSlots(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(tile.column, 1);
    EXPECT_FLOAT_EQ(tile.targetAngle, 90.0f);
}

TEST_F(TileControlTest, MoveDownStepsARowOrLandsAtOnce) {
    Tile& tile = addFallingTile(field, {"2"}, 2, 1);
    field.moveDown();
    EXPECT_EQ(tile.row, 0);
    EXPECT_FLOAT_EQ(tile.y, 0.0f);
    EXPECT_FLOAT_EQ(field.fallPosition, 0.0f);
    EXPECT_EQ(view.playedSlots(), std::vector<int>{0});

    view.clear();
    field.moveDown();  // on the floor: lands, next tile comes, no move sound
    EXPECT_TRUE(field.checkClears);
    EXPECT_EQ(field.tiles.size(), 2u);
    EXPECT_NE(field.currentTile(), &tile);
    EXPECT_TRUE(view.playedSlots().empty());
}

TEST_F(TileControlTest, SpaceTwiceStartsAndCancelsTheDropWithItsBlurLayer) {
    addFallingTile(field, {"2"}, 2, 5);
    field.toggleDrop();
    EXPECT_TRUE(field.dropping);
    ASSERT_EQ(view.count(RecordedCall::kAddLayer), 1);
    // A copy: of() returns the calls by value.
    const BlurLayer layer = view.of(RecordedCall::kAddLayer)[0].layer;
    EXPECT_FLOAT_EQ(layer.zoom_rate, 0.5f);
    EXPECT_FLOAT_EQ(layer.spin_rate, 30.0f);
    EXPECT_FLOAT_EQ(layer.color[3], 0.95f);
    EXPECT_FLOAT_EQ(layer.fade_rate, -1.0f);
    EXPECT_FLOAT_EQ(layer.life, -1.0f);
    // Keeps the layer's slot so that the cancel can end that same layer; -1 stands for none.
    EXPECT_EQ(field.dropTrail, 0);

    field.toggleDrop();
    EXPECT_FALSE(field.dropping);
    EXPECT_EQ(field.dropTrail, -1);
    ASSERT_EQ(view.count(RecordedCall::kEndLayer), 1);
    EXPECT_EQ(view.of(RecordedCall::kEndLayer)[0].slot, 0);
}

TEST_F(TileControlTest, NothingMovesOnceTheGameIsOver) {
    Tile& tile = addFallingTile(field, {".2.", ".2.", ".2."}, 2, 4);
    field.gameOver = true;
    // With the sound on, an empty recording shows that the moves were refused and not just muted.
    options.move_sound = true;
    auto before = field.cells;
    field.moveLeft();
    field.moveRight();
    field.rotate(1);
    field.moveDown();
    field.toggleDrop();
    EXPECT_EQ(field.cells, before);
    EXPECT_EQ(tile.column, 2);
    EXPECT_EQ(tile.row, 4);
    EXPECT_FALSE(field.dropping);
    EXPECT_TRUE(view.calls.empty());
}

}  // namespace
}  // namespace mossbrick
