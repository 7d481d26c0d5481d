/*
 * Steps a field of 12 rows and 6 columns by hand and checks how tiles fall, glide, settle and
 * land. The tests place tiles, step until the grid position or the tile list changes, and turn
 * step counts into seconds with frameTime. A tile has two positions: its cell in the grid, which
 * jumps by whole rows, and its display x and y, which follow; landing and clearing wait until the
 * second has reached the first. The physics mode and the tuning values live in the global options,
 * which take effect at the next motion update.
 */
#include <gtest/gtest.h>

#include "common/frame_stats.h"
#include "game/playfield.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

class FallingPhysicsTest : public ::testing::Test {
  protected:
    FallingPhysicsTest() : field(12, 6, view, &demo) { clearTiles(field); }

    // Steps until the condition holds; returns the number of steps, or -1.
    template <typename Condition>
    int stepsUntil(Condition condition, int limit = 100000) {
        // The condition is tested after each step, so 1 is the smallest success. The limit turns a
        // condition that never comes true into -1, which fails the callers' comparisons instead of
        // hanging the test.
        for (int steps = 1; steps <= limit; ++steps) {
            field.step();
            if (condition()) return steps;
        }
        return -1;
    }

    Tile& fallingAt(int row) {
        Tile& tile = addFallingTile(field, {"2"}, 2, row);
        // A fresh field keeps fallPosition one row above the tile's row, and this sets up the same
        // state. At 0.1 rows per second a tile at row 1 starts from 2.0 and steps to row 0 when
        // the position reaches 0.0, 20 s later; the row after that takes 10 s.
        field.fallPosition = row + 1.0f;
        return tile;
    }

    // Landing brings in the next tile, so a field that held just the falling tile then holds two.
    // With other resting tiles on the field this count would not work.
    bool landed() const { return field.tiles.size() == 2; }

    CoreState state;
    // Must stay above field, as must view: members are built in this order, and field is
    // constructed with both.
    bool demo = false;
    PresentationRecorder view;
    Playfield field;
};

TEST_F(FallingPhysicsTest, StepModeFallsAfterTwentySecondsAndLandsOneRowTimeLater) {
    options.game_physics = 0;
    Tile& tile = fallingAt(1);
    int untilRow = stepsUntil([&] { return tile.row == 0; });
    // 0.1 rows per second at level 1: two row-times before the first step.
    EXPECT_NEAR(untilRow * frameTime, 20.0, 2 * frameTime);
    int untilLanding = stepsUntil([&] { return landed(); });
    // Its display is always at its cell, so it lands in the very step in
    // which the automatic fall finds it blocked.
    EXPECT_NEAR(untilLanding * frameTime, 10.0, 2 * frameTime);
}

TEST_F(FallingPhysicsTest, AtLevelFiveTheFirstRowComesAfterTwoPointTwoSeconds) {
    field.level = 5;
    // Level and speed are separate fields, so both are set; -0.9 is -0.1 after four increases of
    // -0.2. Two rows at 0.9 rows per second give 2 / 0.9 = 2.22 s.
    field.fallSpeed = -0.9f;
    Tile& tile = fallingAt(5);
    int steps = stepsUntil([&] { return tile.row == 4; });
    EXPECT_NEAR(steps * frameTime, 2.22, 2 * frameTime);
}

TEST_F(FallingPhysicsTest, MoveDownRestartsTheRowTime) {
    Tile& tile = fallingAt(5);
    // The manual move leaves the fall position level with the new row, so the next automatic row
    // is one row-time away (1 / 0.1 = 10 s) and not the two that a new tile gets.
    field.moveDown();
    EXPECT_EQ(tile.row, 4);
    int steps = stepsUntil([&] { return tile.row == 3; });
    EXPECT_NEAR(steps * frameTime, 10.0, 2 * frameTime);
}

TEST_F(FallingPhysicsTest, GravityModeLetsANewTileFallItsHalfRowWhileGlidingIn) {
    Playfield fresh(18, 9, view);
    Tile& tile = *fresh.currentTile();
    ASSERT_FLOAT_EQ(tile.y, 15.5f);
    float lastY = tile.y, lastX = tile.x;
    int steps = 0;
    // The exact comparison can end the loop because arrival puts the display on the cell itself,
    // not just near it. The expected time is sqrt(2 * 0.5 / 98.1) = 0.101 s.
    while (tile.y != 15.0f && steps < 100) {
        fresh.step();
        ++steps;
        EXPECT_LT(tile.y, lastY + 1e-6f) << "the display never rises";
        EXPECT_LT(tile.x, lastX);
        lastY = tile.y;
        lastX = tile.x;
    }
    // Half a row under 98.1 rows/s^2 takes about 0.1 s.
    EXPECT_NEAR(steps * frameTime, 0.1, 3 * frameTime);
    EXPECT_FLOAT_EQ(tile.velocity, 0.0f);
    EXPECT_GT(tile.x, 4.0f) << "x glides on smoothly";
}

TEST_F(FallingPhysicsTest, SmoothModeBlendsBothAxesAndTheAngle) {
    options.game_physics = 1;
    Tile& tile = fallingAt(4);
    tile.x = 5;
    tile.y = 6;
    tile.targetAngle = 90;
    field.updateMotion(tile);
    // Each update closes the fraction k of the remaining distance: x from 5 towards column 2, y
    // from 6 towards row 4, the angle from 0 towards 90.
    const float k = frameTime * options.motion_smoothness;
    EXPECT_NEAR(tile.x, 5 + k * (2 - 5), 1e-5);
    EXPECT_NEAR(tile.y, 6 + k * (4 - 6), 1e-5);
    EXPECT_NEAR(tile.angle, k * 90, 1e-4);
    // angleLag holds the turn that was left before this update, 90 - 0, not what is left after it.
    EXPECT_FLOAT_EQ(tile.angleLag, 90.0f);

    options.game_physics = 7;  // stored nonsense moves like gravity mode
    tile.y = 6;
    field.updateMotion(tile);
    EXPECT_LT(tile.velocity, 0.0f);
}

TEST_F(FallingPhysicsTest, ADroppedTileLandsOnlyWhenItsDisplayHasArrived) {
    Tile& tile = fallingAt(8);
    field.toggleDrop();
    int toFloor = stepsUntil([&] { return tile.row == 0; });
    EXPECT_EQ(toFloor, 8) << "the grid position drops one row per tick";
    EXPECT_GT(tile.y, 0.5f);
    EXPECT_EQ(view.count(RecordedCall::kLanding), 8) << "trail particles every drop tick";
    // The grid position is already on the floor, but landing is held back until y has come down
    // too. The tile reference stays usable afterwards because the field keeps the same tile
    // object.
    int toLanding = stepsUntil([&] { return landed(); });
    EXPECT_GT(toLanding, 1);
    EXPECT_FLOAT_EQ(tile.y, 0.0f);
    EXPECT_FALSE(field.dropping);
    EXPECT_EQ(view.count(RecordedCall::kEndLayer), 1);
}

TEST_F(FallingPhysicsTest, InTheDemonstrationLandingWaitsForTheEffectsGate) {
    Tile& tile = fallingAt(0);
    field.dropping = true;
    auto effect = std::make_unique<FadeEffect>();
    effect->addBlock(Block{3}, 0, 5, 0);
    field.effects.push_back(std::move(effect));

    // The field got a pointer to this flag when it was built, so flipping it counts from the next
    // step on. While it is set, the pending effect holds the landing back.
    demo = true;
    field.step();
    EXPECT_FALSE(landed());
    demo = false;
    field.step();
    EXPECT_TRUE(landed());
    EXPECT_EQ(field.tiles[0].get(), &tile);
}

TEST_F(FallingPhysicsTest, LandingSoundsFollowTheNumberOfTilesComingToRest) {
    struct Case {
        int tiles, slot;
        float volume;
    };
    for (Case c : {Case{1, 1, 0.8f}, {2, 1, 0.8f}, {3, 2, 0.3f}, {5, 3, 0.5f}}) {
        SCOPED_TRACE(c.tiles);
        clearTiles(field);
        // The sound depends on how many resting tiles carry the moved mark: one or two give slot
        // 1, three slot 2, five slot 3. The first call uses the marks up, so the second is silent.
        for (int i = 0; i < c.tiles; ++i) addRestingTile(field, {"2"}, i, 0).moved = true;
        fallingAt(8);
        view.clear();
        field.landingSounds();
        ASSERT_EQ(view.count(RecordedCall::kPlay), 1);
        EXPECT_EQ(view.calls[0].slot, c.slot);
        EXPECT_NEAR(view.calls[0].volume, c.volume, 1e-6);
        view.clear();
        field.landingSounds();
        EXPECT_TRUE(view.calls.empty()) << "each landing is heard once";
    }
}

TEST_F(FallingPhysicsTest, SettlingMovesRestingTilesOneRowPerTick) {
    Tile& upper = addRestingTile(field, {"3"}, 1, 3);
    Tile& onTop = addRestingTile(field, {"4"}, 1, 4);
    fallingAt(9);
    // The lower tile leaves row 3 before the one above it is tried, so both drop in one pass. From
    // row 3 it takes three passes to reach the floor, and the fourth reports that nothing moved.
    EXPECT_TRUE(field.settleStep());
    EXPECT_EQ(upper.row, 2);
    EXPECT_EQ(onTop.row, 3) << "a tile follows one that moved in the same pass";
    EXPECT_FALSE(field.allAtRest());
    field.settleStep();
    field.settleStep();
    EXPECT_FALSE(field.settleStep());
    EXPECT_EQ(upper.row, 0);
}

TEST_F(FallingPhysicsTest, SettlingEndsWhenNothingIsLeftToFall) {
    fallingAt(8);
    EXPECT_FALSE(field.settleStep());
    // A fresh field starts with settling on; a step whose settling pass moves nothing switches it
    // off.
    ASSERT_TRUE(field.settling);
    field.step();
    EXPECT_FALSE(field.settling);
}

TEST_F(FallingPhysicsTest, TheMotionPassChangesEveryTileAsItsOwnUpdateWould) {
    // Tiles standing on their cell are passed over; every other state must
    // still move exactly as the update of that single tile moves it.
    struct State {
        const char* name;
        float dx, dy, angle, targetAngle, angleLag, velocity;
    };
    const State states[] = {
        {"on its cell", 0, 0, 0, 0, 0, 0},
        {"on its cell, turned", 0, 0, 90, 90, 0, 0},
        {"on its cell with fall speed", 0, 0, 0, 0, 0, -3},
        {"on its cell, still turning", 0, 0, 0, 90, 0, 0},
        {"turned, with a lag left over", 0, 0, 90, 90, 4, 0},
        {"above its cell", 0, 0.5f, 0, 0, 0, 0},
        {"beside its cell", -0.3f, 0, 0, 0, 0, 0},
    };
    for (int physics : {0, 1, 2, 7}) {
        // The thresholds 0 and -0.1 cover settings that no distance can fall below.
        for (float epsilon : {0.02f, 0.0f, -0.1f}) {
            for (const State& s : states) {
                SCOPED_TRACE(::testing::Message()
                             << s.name << ", physics " << physics << ", threshold " << epsilon);
                options.game_physics = physics;
                options.settle_epsilon = epsilon;
                clearTiles(field);
                Tile& tile = addRestingTile(field, {"2"}, 1, 2);
                tile.x += s.dx;
                tile.y += s.dy;
                tile.angle = s.angle;
                tile.targetAngle = s.targetAngle;
                tile.angleLag = s.angleLag;
                tile.velocity = s.velocity;
                fallingAt(8);
                // The copy must be taken before updateAllMotion, or it would start from values
                // that have already moved. It is not in the field's list, so updating it leaves
                // the real tile alone. The results are compared for exact equality, without a
                // tolerance.
                Tile expected = tile;
                field.updateMotion(expected);

                field.updateAllMotion();
                EXPECT_EQ(tile.x, expected.x);
                EXPECT_EQ(tile.y, expected.y);
                EXPECT_EQ(tile.angle, expected.angle);
                EXPECT_EQ(tile.angleLag, expected.angleLag);
                EXPECT_EQ(tile.velocity, expected.velocity);
            }
        }
    }
}

TEST_F(FallingPhysicsTest, ClearingWaitsForATileThatSettlingMovedInTheSameStep) {
    // The tile hangs one row above the floor; the step's settling moves it
    // down, after which its display is no longer at its cell.
    Tile& hanging = addRestingTile(field, {"3"}, 1, 1);
    fallingAt(9);
    // Within a step, settling runs before the clearing check. The row goes from 1 to 0 while the
    // display is still on its way down, so the request stays pending for a later step.
    field.checkClears = true;
    field.step();
    EXPECT_EQ(hanging.row, 0);
    EXPECT_TRUE(field.checkClears) << "no clearing pass while a tile still falls";
    EXPECT_FALSE(field.allAtRest());

    int steps = stepsUntil([&] { return !field.checkClears; });
    ASSERT_GT(steps, 0);
    EXPECT_FLOAT_EQ(hanging.y, 0.0f) << "the pass came once the display arrived";
}

}  // namespace
}  // namespace mossbrick
