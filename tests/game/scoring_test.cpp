/*
 * Checks the rules that depend on time or on events: the counting score display, the level clock,
 * the combo bonus and the end of the game. Time comes from two sources: the score display and the
 * demolition advance by frameTime per step, while the level clock compares the settable clock with
 * the global lastLevelUp. A test either runs whole steps or calls one rule directly, then reads
 * the field and the recorded sounds and texts.
 */
#include <gtest/gtest.h>

#include "common/frame_stats.h"
#include "common/random.h"
#include "game/playfield.h"
#include "game/scoring.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

class ScoringTest : public ::testing::Test {
  protected:
    // The field keeps its first tile here, and tests that need an empty one call clearTiles
    // themselves.
    ScoringTest() : field(18, 9, view) {}

    CoreState state;
    PresentationRecorder view;
    Playfield field;
};

TEST_F(ScoringTest, TheShownScoreCountsUpAtMostOnePointPerTwentiethOfASecond) {
    options.game_length = 3;  // nothing falls on its own meanwhile
    // 60 points at 0.05 s each take at least 3 s, and each point counted plays one sound in slot
    // 6.
    field.score += 60;
    int steps = 0;
    while (field.shownScore < field.score && steps < 10000) {
        field.step();
        ++steps;
        ASSERT_LE(field.shownScore, field.score);
    }
    EXPECT_GE(steps * frameTime, 3.0f);
    auto ticks = view.of(RecordedCall::kPlay);
    ASSERT_EQ(ticks.size(), 60u);
    EXPECT_EQ(ticks[0].slot, 6);
    EXPECT_FLOAT_EQ(ticks[0].volume, 0.4f);

    // Without the sound the display counts on as before. Five points need about 0.25 s, which the
    // 100 steps cover.
    options.score_sound = false;
    field.score += 5;
    view.clear();
    for (int i = 0; i < 100; ++i) field.step();
    EXPECT_EQ(field.shownScore, field.score);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ScoringTest, TheLevelClockRunsOnTheGameClockByLength) {
    struct Case {
        int length;
        ClockMs interval;
    };
    for (Case c : {Case{0, 30000}, Case{1, 60000}, Case{2, 90000}}) {
        SCOPED_TRACE(c.length);
        options.game_length = c.length;
        // Level, speed and the global lastLevelUp carry over from case to case, so all three are
        // reset. For length 0, clock 31000 is exactly 30000 ms after 1000 and does not count;
        // 31001 does, and that moment starts the next interval.
        lastLevelUp = 1000;
        field.level = 1;
        field.fallSpeed = -0.1f;
        state.clock.set(1000 + c.interval);
        field.checkLevel();
        EXPECT_EQ(field.level, 1) << "only once the interval is exceeded";
        state.clock.set(1001 + c.interval);
        field.checkLevel();
        EXPECT_EQ(field.level, 2);
        // Each level makes the fall faster by 0.2 rows per second.
        EXPECT_FLOAT_EQ(field.fallSpeed, -0.3f);
        EXPECT_EQ(lastLevelUp, 1001 + c.interval);
    }

    // At level 100 a due increase changes neither level nor speed, but it still restarts the
    // interval.
    field.level = 100;
    const float speed = field.fallSpeed;
    state.clock.advance(200000);
    field.checkLevel();
    EXPECT_EQ(field.level, 100);
    EXPECT_FLOAT_EQ(field.fallSpeed, speed);
    EXPECT_EQ(lastLevelUp, state.clock.now());
}

TEST_F(ScoringTest, ThePuzzleLengthNeverRaisesTheLevel) {
    options.game_length = 3;
    // Ten minutes are far more than the longest interval, 90 s.
    state.clock.set(10 * 60 * 1000);
    for (int i = 0; i < 50; ++i) field.step();
    EXPECT_EQ(field.level, 1);
    EXPECT_FLOAT_EQ(field.fallSpeed, -0.1f);
}

TEST_F(ScoringTest, AStoredLengthOutsideTheTableGivesEveryRuleOnePace) {
    // A hand-edited length takes the nearest entry of the table for the level
    // clock and the automatic fall alike: 7 is the puzzle pace, -2 the short one.
    struct Case {
        int stored;
        bool falls;
        int levelAfter125s;
    };
    for (Case c : {Case{7, false, 1}, Case{-2, true, 2}, Case{3, false, 1}}) {
        SCOPED_TRACE(c.stored);
        options.game_length = c.stored;
        lastLevelUp = state.clock.now();
        field.level = 1;
        const float fallBefore = field.fallPosition;
        field.step();
        EXPECT_EQ(field.fallPosition != fallBefore, c.falls);
        // 125 s exceed even the longest interval. With the short pace they span four intervals of
        // 30 s, yet the level goes from 1 to 2: one check raises it by one at most and restarts
        // the interval from the current time.
        state.clock.advance(125000);
        field.step();
        EXPECT_EQ(field.level, c.levelAfter125s);
    }
}

TEST_F(ScoringTest, TheComboBonusAtTheEndOfAChain) {
    struct Case {
        int combo, bonus;
        const char* text;
        float vy, seconds;
        RecordedCall::Kind sound;
        int slot;
        float step;
    };
    // The bonus doubles from 30 up to a combo of 6 and stays at 240 beyond it, as do the sound and
    // the text's speed and duration; just the number in the text still follows the combo. The
    // speed falls by 25 per combo: 175, 150, 125, 100. step is compared for echoes only, so the 0
    // in the first row is not checked.
    const Case cases[] = {
        {3, 30, "triple combo: +30", 175, 3, RecordedCall::kPlay, 11, 0},
        {4, 60, "quad combo: +60", 150, 4, RecordedCall::kEcho, 12, 0.5f},
        {5, 120, "five-combo: +120", 125, 5, RecordedCall::kEcho, 13, 0.25f},
        {6, 240, "6-combo: +240", 100, 6, RecordedCall::kEcho, 14, 1.0f / 6.0f},
        {9, 240, "9-combo: +240", 100, 6, RecordedCall::kEcho, 14, 1.0f / 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        view.clear();
        field.combo = c.combo;
        field.checkClears = true;
        const int before = field.score;
        field.awardComboBonus();
        EXPECT_EQ(field.score - before, c.bonus);
        EXPECT_EQ(field.combo, 0);
        EXPECT_FALSE(field.checkClears);
        ASSERT_EQ(view.calls.size(), 2u);
        const RecordedCall& text = view.calls[0];
        EXPECT_EQ(text.text, c.text);
        EXPECT_FLOAT_EQ(text.point.x, -10);
        EXPECT_FLOAT_EQ(text.vy, c.vy);
        EXPECT_FLOAT_EQ(text.seconds, c.seconds);
        EXPECT_TRUE(text.fade);
        const RecordedCall& sound = view.calls[1];
        EXPECT_EQ(sound.kind, c.sound);
        EXPECT_EQ(sound.slot, c.slot);
        EXPECT_FLOAT_EQ(sound.volume, 1.0f);
        if (c.sound == RecordedCall::kEcho) {
            EXPECT_FLOAT_EQ(sound.delay, 0.1f);
            EXPECT_FLOAT_EQ(sound.step, c.step);
        }
    }
    view.clear();
    // Two is below the smallest combo that earns a bonus, so neither text nor sound comes.
    field.combo = 2;
    field.awardComboBonus();
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ScoringTest, NoRoomForTheNextTileEndsTheGameWithItsSounds) {
    clearTiles(field);
    addRow(field, 15, "..22222..");
    addFallingTile(field, {"3"}, 0, 0);
    // Called directly, so the two recorded calls are those of this one landing: slot 9 at once and
    // slot 10 scheduled 1.5 s later.
    field.landTile();
    EXPECT_TRUE(field.gameOver);
    // The four are the landed tile and those addRow built.
    EXPECT_EQ(field.tiles.size(), 4u) << "the tile that did not fit is gone";
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[0].kind, RecordedCall::kPlay);
    EXPECT_EQ(view.calls[0].slot, 9);
    EXPECT_EQ(view.calls[1].kind, RecordedCall::kSchedule);
    EXPECT_EQ(view.calls[1].slot, 10);
    EXPECT_FLOAT_EQ(view.calls[1].delay, 1.5f);
}

TEST_F(ScoringTest, TheDemolitionTakesEveryTileButTheLast) {
    clearTiles(field);
    addRestingTile(field, {"23", "4."}, 0, 0);
    addRestingTile(field, {"5"}, 4, 0);
    addRestingTile(field, {"2", "3"}, 4, 1);  // falls as the one below vanishes
    addRestingTile(field, {"444"}, 6, 0);
    Tile& last = addFallingTile(field, {"55"}, 2, 0);
    field.gameOver = true;
    int draws = 0;
    // Counts the draws and returns 0 each time, which makes the choice of emitter repeatable. The
    // function refers to the local draws, so it is taken out again right after the loop, before an
    // ASSERT can leave the test.
    setRand15Source([&draws] { return ++draws, 0; });
    int steps = 0;
    while (field.gameOverStep() && steps < 10000) ++steps;
    setRand15Source({});
    // Every running tick picks the emitter anew, also the ticks that wait;
    // the final call finds one tile left and draws nothing.
    EXPECT_EQ(draws, steps);
    ASSERT_EQ(field.tiles.size(), 1u);
    EXPECT_EQ(field.tiles[0].get(), &last);
    EXPECT_EQ(last.blockCount(), 2);
    // The four resting tiles have 3 + 1 + 2 + 3 = 9 blocks; the two of the last tile stay.
    EXPECT_EQ(view.count(RecordedCall::kExplosion), 9);
    // One block per 0.02 s at most.
    EXPECT_GE(steps * frameTime, 9 * 0.02f);
    auto first = view.of(RecordedCall::kExplosion).at(0);
    EXPECT_FLOAT_EQ(first.point.x, 0.0f) << "bottom-left block first, no half-cell offset";
    EXPECT_FLOAT_EQ(first.point.y, 0.0f);
    // The block at the origin is the 4 in the lower row of the first tile.
    EXPECT_EQ(first.color, 4);
    auto flash = view.of(RecordedCall::kSchedule).at(0);
    EXPECT_EQ(flash.slot, 7);
    EXPECT_FLOAT_EQ(flash.volume, 0.5f);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 9; ++column) {
            // The surviving tile lies in these two columns.
            if (column == 2 || column == 3) continue;
            EXPECT_EQ(field.cellAt(row, column), nullptr) << row << "," << column;
        }
    }
}

}  // namespace
}  // namespace mossbrick
