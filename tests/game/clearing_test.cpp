/*
 * Sets up small positions of resting tiles, deletes full rows and colour lines from them, and
 * compares the grid, score, combo and statistics with the sounds, texts and bursts the recorder
 * saw. Some tests call clearFullRow or clearColorLines directly, where nothing settles afterwards;
 * others run one clearingPass, or the whole chain through step. The global options.game_style
 * picks the rules: full rows go in styles 0 and 1, colour lines of four or more in style 1 and of
 * three or more in style 2. Each test sets the style before it deletes anything.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "common/random.h"
#include "game/playfield.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

// A 9 x 18 field cleared of tiles, with a falling tile parked at the top.
class ClearingTest : public ::testing::Test {
  protected:
    ClearingTest() : field(18, 9, view) {
        clearTiles(field);
        options.game_physics = 0;  // displays at their cells: passes run at once
        options.score_sound = false;
    }

    void park() {
        // Column 0 of the top row, out of the way of the rows under test. The tile builders take
        // the column before the row, cellAt the row before the column.
        addFallingTile(field, {"5"}, 0, 17);
        field.fallPosition = 18;
    }

    // Runs steps until the chain has ended (no pass is due any more).
    void runChain(int limit = 2000) {
        field.checkClears = true;
        for (int i = 0; i < limit && field.checkClears; ++i) field.step();
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_FALSE(field.checkClears) << "the chain did not end";
    }

    // The order matters: field is built with view and logs while it is destroyed, so it is
    // declared last and goes first.
    CoreState state;
    PresentationRecorder view;
    Playfield field;
};

TEST_F(ClearingTest, TwoFullRowsGoInTwoPassesLowestFirstWithSettlingBetween) {
    options.game_style = 0;
    addRow(field, 0, "234523452");
    addRow(field, 1, "345234523");
    addRestingTile(field, {"4"}, 4, 2);  // sits on the rows, falls after them
    park();
    const int scoreBefore = field.score;

    field.checkClears = true;
    // A pass deletes one full row at most, so the second row has to wait for the next pass, after
    // the settling.
    field.clearingPass();
    EXPECT_EQ(rowColours(field, 0), ".........") << "the lower row goes first";
    EXPECT_EQ(rowColours(field, 1), "345234523");
    EXPECT_TRUE(field.settling);
    EXPECT_EQ(field.combo, 1);

    runChain();
    EXPECT_EQ(field.score - scoreBefore, 20);
    EXPECT_EQ(field.stats.largestCombo, 2);
    // The combo counts up over the passes of one chain and is back at 0 when the chain ends; only
    // the statistics keep the 2.
    EXPECT_EQ(field.combo, 0);
    EXPECT_EQ(rowColours(field, 0), "....4....") << "the block above fell down";
    // Row, then the four tiles landing on the floor, row, then the last block.
    EXPECT_EQ(view.playedSlots(), (std::vector<int>{4, 2, 4, 1}));
    EXPECT_EQ(view.texts(), (std::vector<std::string>{"+10", "+10"}));
}

TEST_F(ClearingTest, ADeletedRowFlashesFromLeftToRight) {
    options.game_style = 0;
    options.particles = 7;
    addRow(field, 0, "234523452");
    park();
    ASSERT_TRUE(field.clearFullRow());
    auto flashes = view.of(RecordedCall::kSchedule);
    auto bursts = view.of(RecordedCall::kExplosion);
    ASSERT_EQ(flashes.size(), 9u);
    ASSERT_EQ(bursts.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(flashes[i].slot, 7);
        EXPECT_FLOAT_EQ(flashes[i].volume, 0.3f);
        // Each column flashes 0.1 s after its left neighbour, so the last of the nine comes at 0.8
        // s.
        EXPECT_FLOAT_EQ(flashes[i].delay, 0.1f * i);
        EXPECT_EQ(bursts[i].slot, 7);
        EXPECT_EQ(bursts[i].color, "234523452"[i] - '0');
        EXPECT_FLOAT_EQ(bursts[i].point.x, i + 0.5f);
        EXPECT_FLOAT_EQ(bursts[i].point.y, 0.5f);
    }
    EXPECT_EQ(view.calls.front().kind, RecordedCall::kEmitterKind);
    auto text = view.of(RecordedCall::kText3D).at(0);
    // Bursts are placed in cells from the lower left corner, texts from the middle of the field.
    // The middle of row 0 is therefore 0.5 for a burst and 0.5 - 18 / 2 = -8.5 for the text.
    EXPECT_FLOAT_EQ(text.point.y, 0.5f - 9.0f);
    EXPECT_FLOAT_EQ(text.vy, 150);
    EXPECT_FLOAT_EQ(text.seconds, 2);
    ASSERT_EQ(field.effects.size(), 1u);
    EXPECT_EQ(field.effects[0]->blocks().size(), 9u);
}

TEST_F(ClearingTest, ThreeRowsMakeATripleComboWithItsBonusTextAndVoice) {
    options.game_style = 0;
    addRow(field, 0, "234523452");
    addRow(field, 1, "345234523");
    addRow(field, 2, "452345234");
    park();
    const int scoreBefore = field.score;
    runChain();
    // Three rows at 10 each and the bonus of 30.
    EXPECT_EQ(field.score - scoreBefore, 60);
    auto texts = view.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts.back(), "triple combo: +30");
    auto bonusText = view.of(RecordedCall::kText3D).back();
    EXPECT_FLOAT_EQ(bonusText.point.x, -10);
    EXPECT_FLOAT_EQ(bonusText.vy, 175);
    EXPECT_FLOAT_EQ(bonusText.seconds, 3);
    auto slots = view.playedSlots();
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 11), 1);
}

TEST_F(ClearingTest, ColourLinesOfFourOrMoreGoWholeInColorTetris) {
    options.game_style = 1;
    addRow(field, 0, "..33333..");
    addRow(field, 2, "444......");
    park();
    const int scoreBefore = field.score;
    ASSERT_TRUE(field.clearColorLines());
    EXPECT_EQ(rowColours(field, 0), ".........");
    EXPECT_EQ(rowColours(field, 2), "444......") << "three are not enough";
    // A colour line scores one point per block, unlike the 10 of a full row.
    EXPECT_EQ(field.score - scoreBefore, 5);
    EXPECT_EQ(view.texts(), std::vector<std::string>{"+5"});
    // The text starts at the line's first cell: column 2 less half the width of 9 gives -2.5.
    EXPECT_FLOAT_EQ(view.of(RecordedCall::kText3D)[0].point.x, 2 - 4.5f);
    EXPECT_EQ(view.playedSlots(), std::vector<int>{5});
}

TEST_F(ClearingTest, DiagonalAndCrossingLinesAreFoundFromTheirFirstCellInScanOrder) {
    using Cell = std::pair<int, int>;  // (column, row)
    // The lists of a case depend on each other: texts and textCells run in parallel, and the
    // points in texts must add up to the number of blocks less those left.
    struct Case {
        const char* name;
        int style;
        std::vector<Cell> blocks;  // all of colour 2
        std::vector<std::string> texts;
        std::vector<Cell> textCells;  // where each text starts
        std::vector<Cell> left;       // blocks that stay
    };
    // Right is tried before up, so where a row and a column of four share
    // their corner the row takes it; the column is then tested again from
    // its next cell on, and only three are left of it.
    const std::vector<Cell> corner = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}};
    // The first cell is the one met first from the bottom row up, not the leftmost: the up-left
    // line starts at column 6 of row 0. In the tintrow corner the row takes four blocks and the
    // three left in column 0 still make a line, 4 + 3 = 7 points for seven blocks.
    const Case cases[] = {
        {"up-right", 1, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}, {"+4"}, {{1, 0}}, {}},
        {"up-left", 1, {{6, 0}, {5, 1}, {4, 2}, {3, 3}}, {"+4"}, {{6, 0}}, {}},
        {"corner, color tetris", 1, corner, {"+4"}, {{0, 0}}, {{0, 1}, {0, 2}, {0, 3}}},
        {"corner, tintrow", 2, corner, {"+4", "+3"}, {{0, 0}, {0, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one field and one recorder, so tiles and calls of the last case must go;
        // the score carries on and is compared by difference.
        clearTiles(field);
        view.clear();
        options.game_style = c.style;
        for (auto [column, row] : c.blocks) addRestingTile(field, {"2"}, column, row);
        park();
        const int scoreBefore = field.score;
        ASSERT_TRUE(field.clearColorLines());
        EXPECT_EQ(view.texts(), c.texts);
        auto texts = view.of(RecordedCall::kText3D);
        // The EXPECT on the texts does not stop the test, so the loop is bounded by both lists in
        // case their lengths differ.
        for (std::size_t i = 0; i < texts.size() && i < c.textCells.size(); ++i) {
            EXPECT_FLOAT_EQ(texts[i].point.x, c.textCells[i].first - 4.5f) << i;
            EXPECT_FLOAT_EQ(texts[i].point.y, c.textCells[i].second - 9.0f) << i;
        }
        int blocksLeft = 0;
        // Stops below row 17, where the parked tile would be counted as a block left over.
        for (int row = 0; row < 17; ++row) {
            for (int column = 0; column < 9; ++column)
                blocksLeft += field.cellAt(row, column) ? 1 : 0;
        }
        EXPECT_EQ(blocksLeft, static_cast<int>(c.left.size()));
        for (auto [column, row] : c.left) EXPECT_NE(field.cellAt(row, column), nullptr);
        EXPECT_EQ(field.score - scoreBefore, static_cast<int>(c.blocks.size() - c.left.size()));
    }
}

TEST_F(ClearingTest, ARowAndAColourLineInOnePassCountTwiceTowardsTheCombo) {
    options.game_style = 1;
    addRow(field, 0, "234523452");
    addRestingTile(field, {"5", "5", "5"}, 4, 1);  // a column of four fives on the row
    addRestingTile(field, {"5"}, 4, 4);
    park();
    const int scoreBefore = field.score;
    field.checkClears = true;
    // The fives stand in rows 1 to 4 and come from two tiles: lines are found by cells, whatever
    // tile they belong to. The row goes first, then the line, before anything can fall.
    field.clearingPass();
    EXPECT_EQ(field.combo, 2);
    EXPECT_EQ(field.score - scoreBefore, 10 + 4);
    EXPECT_EQ(view.playedSlots(), (std::vector<int>{4, 5}));
    runChain();
    EXPECT_EQ(field.stats.largestCombo, 2);
    EXPECT_EQ(field.score - scoreBefore, 14) << "a combo of two earns no bonus";
}

TEST_F(ClearingTest, ARowDeletionDrawsAndAsksInItsFixedOrder) {
    options.game_style = 0;
    addRow(field, 0, "234523452");
    park();
    // Emitter kind, then the effect's kind (a fading one draws nothing per
    // block), then the place of the "+10".
    std::deque<int> draws = {32767, 0, 24576};
    int extraDraws = 0;
    // Hands out the three planned draws in order and counts any draw after them. An empty queue
    // and a count of 0 together prove that the deletion drew exactly three times; one draw more or
    // less would shift every later random choice.
    setRand15Source([&] {
        if (draws.empty()) return ++extraDraws, 0;
        int value = draws.front();
        draws.pop_front();
        return value;
    });
    ASSERT_TRUE(field.clearFullRow());
    setRand15Source({});
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(extraDraws, 0);
    EXPECT_EQ(view.calls.front().slot, 2) << "emitter kind from the first draw";
    ASSERT_EQ(field.effects.size(), 1u);
    EXPECT_EQ(field.effects[0]->kind(), BlockEffect::kFade);
    // 24576 / 32768 is 0.75 of the width: 6.75 + 0.5 - 4.5 puts the text at 2.75.
    EXPECT_FLOAT_EQ(view.of(RecordedCall::kText3D).at(0).point.x, 0.75f * 9 + 0.5f - 4.5f);

    // Each block bursts and flashes in turn; then the text, then the sound.
    std::string order;
    for (const RecordedCall& call : view.calls) {
        switch (call.kind) {
            case RecordedCall::kEmitterKind:
                order += 'k';
                break;
            case RecordedCall::kExplosion:
                order += 'e';
                break;
            case RecordedCall::kSchedule:
                order += 's';
                break;
            case RecordedCall::kText3D:
                order += 't';
                break;
            case RecordedCall::kPlay:
                order += 'p';
                break;
            default:
                // Any other kind of call leaves a mark too, so an unexpected one breaks the
                // comparison.
                order += '?';
        }
    }
    std::string expected = "k";
    for (int i = 0; i < 9; ++i) expected += "es";
    EXPECT_EQ(order, expected + "tp");
}

TEST_F(ClearingTest, TintrowDeletesThreesButNotMixedFullRows) {
    options.game_style = 2;
    addRow(field, 0, "234523452");
    addRestingTile(field, {"3", "3", "3"}, 7, 1);  // a vertical three
    park();
    runChain();
    // The row is full, but no colour has three in a line there, so style 2 leaves it.
    EXPECT_EQ(rowColours(field, 0), "234523452");
    EXPECT_EQ(rowColours(field, 1), ".........");
    EXPECT_EQ(field.stats.rowsDeleted, 0);
    EXPECT_EQ(field.stats.colorLinesDeleted, 1);
}

TEST_F(ClearingTest, AnLShapeOfFourIsNoLineButTintrowTakesItsRowOfThree) {
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        clearTiles(field);
        options.game_style = style;
        addRestingTile(field, {"..2", "222"}, 3, 0);
        park();
        bool deleted = field.clearColorLines();
        // Three twos lie in row 0 and the fourth sits above the last of them. Style 1 needs four
        // in one direction; style 2 takes the three, and the block above stays because it is not
        // part of their line.
        EXPECT_EQ(deleted, style == 2);
        EXPECT_EQ(rowColours(field, 0), style == 2 ? "........." : "...222...");
        EXPECT_EQ(rowColours(field, 1), ".....2...");
    }
}

TEST_F(ClearingTest, LinesStopAtTheEdgesOfTheField) {
    options.game_style = 2;
    addRow(field, 0, "......444");
    addRow(field, 1, "44.......");                  // would continue the line if rows wrapped
    addRestingTile(field, {"5", "5", "5"}, 4, 15);  // ends at the top row
    park();
    ASSERT_TRUE(field.clearColorLines());
    EXPECT_EQ(rowColours(field, 0), ".........");
    EXPECT_EQ(rowColours(field, 1), "44.......");
    EXPECT_EQ(field.cellAt(15, 4), nullptr);
    // The lines run up to column 8 and up to row 17, the last cells there are, and each counts
    // three.
    EXPECT_EQ(view.texts(), (std::vector<std::string>{"+3", "+3"}));
}

TEST_F(ClearingTest, ATileSplitInItsMiddleRowLetsItsUpperPartFallOnceTheGateOpens) {
    options.game_style = 0;
    // Block rows are written from the top down, while at() counts them from the bottom: the 3 lies
    // in row 0 and the 2 is at(2, 0).
    Tile& tall = addRestingTile(field, {"2", "4", "3"}, 3, 0);
    addRow(field, 1, "234.45234");  // full with the tall tile's middle block
    park();
    field.checkClears = true;
    field.clearingPass();
    EXPECT_EQ(rowColours(field, 1), ".........");

    // The part found first (the bottom block) becomes a new tile at the
    // front; the tile keeps its upper block.
    const Tile& lower = *field.tiles.front();
    EXPECT_EQ(lower.blockCount(), 1);
    EXPECT_EQ(lower.at(0, 0).color, 3);
    // The grid points at the blocks themselves, so a block that moves to a new tile needs its cell
    // pointed at the new place.
    EXPECT_EQ(field.cellAt(0, 3), &lower.at(0, 0));
    EXPECT_EQ(tall.blockCount(), 1);
    EXPECT_EQ(field.cellAt(2, 3), &tall.at(2, 0));

    field.step();
    EXPECT_EQ(tall.row, 0) << "held while the deleted row is still bright";
    for (int i = 0; i < 200 && tall.row == 0; ++i) field.step();
    // The tile keeps its full height after the split, with its lower places empty. Its upper block
    // is at row + 2, so a fall from row 2 to row 1 takes the tile's own row from 0 to -1, below
    // the floor.
    EXPECT_EQ(tall.row, -1);
    EXPECT_EQ(field.cellAt(1, 3), &tall.at(2, 0));
    EXPECT_EQ(lower.row, 0) << "the lower part stays";
}

TEST_F(ClearingTest, TheFallingTileIsNeverDeleted) {
    options.game_style = 1;
    addRow(field, 0, "23452345.");
    addRow(field, 1, ".....222.");
    // Its blocks would complete the row and make the line of twos four long.
    Tile& falling = addFallingTile(field, {"2", "2"}, 8, 0);
    // There is no park() here, since the tile under test is itself the falling one. Its blocks do
    // fill their cells, as the two row checks below show, yet neither search may use them.
    EXPECT_FALSE(field.clearFullRow());
    EXPECT_FALSE(field.clearColorLines());
    EXPECT_EQ(rowColours(field, 0), "234523452");
    EXPECT_EQ(rowColours(field, 1), ".....2222");
    EXPECT_EQ(field.cellAt(0, 8), &falling.at(0, 0));
}

TEST_F(ClearingTest, EmptiedTilesArePrunedWithOneLineEach) {
    options.game_style = 0;
    addRow(field, 0, "234523452");
    park();
    state.logs.clear();
    field.checkClears = true;
    field.clearingPass();
    // The nine blocks of the row came from three tiles, hence three marks; the one tile left is
    // the parked one.
    EXPECT_EQ(state.logs.console(), "prune-prune-prune-");
    EXPECT_EQ(field.tiles.size(), 1u);
}

}  // namespace
}  // namespace mossbrick
