#include <gtest/gtest.h>

#include "game/computer_player.h"
#include "game/playfield.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

class ComputerPlayerTest : public ::testing::Test {
  protected:
    ComputerPlayerTest() : field(18, 9, view) { clearTiles(field); }

    Tile& line() { return addFallingTile(field, {".2.", ".3.", ".4."}, 4, 15); }

    CoreState state;
    PresentationRecorder view;
    Playfield field;
    ComputerPlayer player;
};

TEST_F(ComputerPlayerTest, OnAnEmptyFieldALineGoesFlatIntoTheLeftCorner) {
    Tile& tile = line();
    auto before = field.cells;
    // Flat on the floor: height 3 x 18 and four side contacts beat standing
    // up (height 51, contacts 8). Ties keep the smaller column.
    EXPECT_EQ(player.plan(field), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(field.cells, before) << "planning leaves the grid as it was";
    EXPECT_EQ(tile.column, 4);
}

TEST_F(ComputerPlayerTest, ActionsComeOneAtATimeJustOverTwoHundredMillisecondsApart) {
    Tile& tile = line();
    struct Step {
        ClockMs at;
        int column;
        float targetAngle;
        bool dropping;
    };
    const Step steps[] = {
        {200, 4, 0, false},    // not more than 200 ms since the start
        {201, 4, -90, false},  // plans, then turns first
        {401, 4, -90, false},  // exactly 200 ms later: still waits
        {402, 3, -90, false},  // then moves towards column 0
        {603, 2, -90, false},  {804, 1, -90, false},
        {1005, 0, -90, false}, {1206, 0, -90, true},  // and drops
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        state.clock.set(s.at);
        player.act(field);
        EXPECT_EQ(tile.column, s.column);
        EXPECT_FLOAT_EQ(tile.targetAngle, s.targetAngle);
        EXPECT_EQ(field.dropping, s.dropping);
    }
    state.clock.set(5000);
    player.act(field);
    EXPECT_TRUE(field.dropping) << "a running drop is left alone";
    EXPECT_TRUE(view.playedSlots().empty()) << "the computer's moves make no sound";
}

TEST_F(ComputerPlayerTest, TwoCompletedRowsWinOverAnyOtherPlace) {
    addRow(field, 0, "2222.2222");
    addRow(field, 1, "3333.3333");
    line();
    EXPECT_EQ(player.plan(field), (std::pair<int, int>{3, 0}));
    EXPECT_NE(state.logs.console().find("\n can del 2 lines"), std::string::npos);
}

TEST_F(ComputerPlayerTest, TheEvaluationTermsOfAPlacedProbe) {
    addRow(field, 0, "22.......");
    player.probe = *testing::makeTile({"3", "33"}, 1, 1);
    field.place(player.probe);
    // Blocks at (1,1), (1,2), (2,1): on top of (0,1) +4; (1,1) has its right
    // neighbour +1 and (0,...) none; (1,2) left +1; (2,1) on (1,1) +4.
    EXPECT_EQ(player.contactScore(field), 10);
    EXPECT_EQ(player.heightScore(field), (18 - 1) + (18 - 1) + (18 - 2));
    EXPECT_EQ(player.completeRows(field), 0);
    field.remove(player.probe);

    // Rows outside the field never count as complete.
    player.probe = Tile();
    player.probe.row = -2;
    EXPECT_EQ(player.completeRows(field), 0);
}

TEST_F(ComputerPlayerTest, WhileTilesStillSettleTheTileDropsWithoutAPlan) {
    Tile& falling = addRestingTile(field, {"4"}, 0, 0);
    falling.y = 1.5f;  // still gliding down
    Tile& tile = line();
    state.clock.set(1000);
    player.act(field);
    EXPECT_TRUE(field.dropping);
    EXPECT_EQ(tile.column, 4);
    EXPECT_FLOAT_EQ(tile.targetAngle, 0.0f);
}

}  // namespace
}  // namespace mossbrick
