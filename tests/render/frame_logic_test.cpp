#include "render/geometry/frame_logic.h"

#include <gtest/gtest.h>

#include "game/playfield.h"
#include "tests/support/scene.h"
#include "tests/support/showcase_field.h"

namespace mossbrick {
namespace {

using testing::addFallingTile;
using testing::addRestingTile;
using testing::clearTiles;

TEST(Camera, DistanceScalesWithTheRowCount) {
    testing::CoreState state;
    SilentPresentation view;
    EXPECT_FLOAT_EQ(cameraDistance(nullptr), 20);
    struct Case {
        int rows;
        float distance;
    };
    for (Case c : {Case{12, 13.333333f}, Case{18, 20}, Case{30, 33.333333f}}) {
        Playfield field(c.rows, 9, view);
        EXPECT_NEAR(cameraDistance(&field), c.distance, 1e-4f) << c.rows << " rows";
    }
}

// The view's cross-fade at the start of the clock, with pictures of two
// widths.
BackgroundFade background() {
    BackgroundFade bg(0);
    bg.width[1] = 2.0f;
    return bg;
}

TEST(Background, SwapsEveryFiveSecondsAndFadesOverAboutPointNineSeconds) {
    BackgroundFade bg = background();
    const float dt = 0.01f;
    stepBackgroundFade(bg, 5000, dt);  // not more than 5 s yet
    EXPECT_EQ(bg.current, 2);
    EXPECT_FALSE(bg.fading);

    stepBackgroundFade(bg, 5001, dt);
    EXPECT_EQ(bg.current, 3);
    EXPECT_EQ(bg.next, 2);
    EXPECT_EQ(bg.width[0], 2.0f);
    EXPECT_EQ(bg.swapTime, 5001);
    EXPECT_TRUE(bg.fading);
    int frames = 1;
    while (bg.fading && frames < 1000) {
        stepBackgroundFade(bg, 5001 + frames * 10, dt);
        ++frames;
    }
    EXPECT_NEAR(frames * dt, 1 / 1.1f, 0.02f);
    EXPECT_LE(bg.fade, 0);  // not clamped
    EXPECT_EQ(bg.current, 3);
}

TEST(Ghost, RestsOnTheHighestBlockBelowAndLeavesTheGridAlone) {
    testing::CoreState state;
    SilentPresentation view;
    Playfield field(12, 6, view);
    clearTiles(field);
    addRestingTile(field, {"22"}, 2, 3);  // two blocks at row 3, columns 2 and 3
    Tile& falling = addFallingTile(field, {"4", "44"}, 3, 9);  // L over columns 3..4
    const std::vector<Block*> before = field.cells;
    // The foot at column 3 stops on the block at row 3; column 4 is free.
    EXPECT_EQ(ghostRestingRow(field, falling), 4);
    EXPECT_EQ(field.cells, before);

    falling.column = 0;  // pretend the grid still holds it at column 3
    EXPECT_EQ(ghostRestingRow(field, falling), 0);
    EXPECT_EQ(field.cells, before);
}

TEST(Ghost, IsTheFallingTileHalfSeeThroughWhereItWillLieAndNotTurning) {
    testing::CoreState state;
    SilentPresentation view;
    Playfield field(12, 6, view);
    clearTiles(field);
    EXPECT_FALSE(fillGhost(field));

    addRestingTile(field, {"22"}, 2, 3);
    Tile& falling = addFallingTile(field, {"4", "35"}, 3, 9);
    falling.color = 5;
    falling.x = 3.4f;  // gliding towards its cell
    falling.y = 9.6f;
    falling.angleLag = 20;  // in the middle of a turn
    ASSERT_TRUE(fillGhost(field));
    const Tile& ghost = field.ghost;
    EXPECT_EQ(ghost.column, 3);
    EXPECT_EQ(ghost.row, 4);
    EXPECT_EQ(ghost.x, 3);
    EXPECT_EQ(ghost.y, 4);
    EXPECT_EQ(ghost.angleLag, 0);
    EXPECT_EQ(ghost.color, 5);
    EXPECT_EQ(ghost.fade, 0.5f);
    for (int r = 0; r < Tile::kSize; ++r)
        for (int c = 0; c < Tile::kSize; ++c) {
            EXPECT_EQ(ghost.at(r, c).color, falling.at(r, c).color) << r << "," << c;
            if (!ghost.at(r, c).empty()) {
                EXPECT_EQ(ghost.at(r, c).fade, 0.5f);
            }
        }
    EXPECT_EQ(falling.fade, 1.0f);  // the falling tile itself stays solid
    EXPECT_EQ(falling.at(0, 0).fade, 1.0f);
}

TEST(Showcase, FieldIsWellFilledAndTheSameEveryTime) {
    SilentPresentation view;
    auto a = makeShowcaseField(view);
    auto b = makeShowcaseField(view);
    EXPECT_GT(occupiedCells(*a), 9 * 12 * 7 / 10);
    EXPECT_EQ(occupiedCells(*a), occupiedCells(*b));
    EXPECT_EQ(a->tiles.size(), b->tiles.size());
    EXPECT_EQ(a->tiles.back()->row, 14);  // the falling tile near the top
    EXPECT_EQ(a->previews.size(), 3u);
}

}  // namespace
}  // namespace mossbrick
