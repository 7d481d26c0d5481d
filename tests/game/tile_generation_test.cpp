/*
 * Checks how tiles are made: the shape table, the random draws, the spawn place and the queue of
 * previews. addPreview puts a new tile at the front of previews, and spawnTile takes the one at
 * the back as the falling tile. Building a Playfield already makes its first tiles, so the tile
 * style and the seed are set before it, while a scripted random source goes in after it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "common/frame_stats.h"
#include "common/random.h"
#include "game/playfield.h"
#include "game/tile_shapes.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

// Which shape a tile was made from, by its block layout.
int shapeOf(const Tile& tile) {
    // Compares only which cells are filled, a '0' in the table being a block, and gives the first
    // shape that fits or -1. This works because no two shapes share a layout, which the table test
    // below confirms by getting every index back.
    for (int shape = 0; shape < kShapeCount; ++shape) {
        bool same = true;
        for (int r = 0; r < 3 && same; ++r) {
            for (int c = 0; c < 3 && same; ++c) {
                same = (shapeRow(shape, r)[c] == '0') == !tile.at(r, c).empty();
            }
        }
        if (same) return shape;
    }
    return -1;
}

TEST(TileShapes, BlockCountsOfTheTable) {
    const int expected[kShapeCount] = {3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5,
                                       5, 5, 5, 5, 5, 5, 6, 6, 6, 7, 6};
    for (int shape = 0; shape < kShapeCount; ++shape) {
        Tile tile(shape, 0, 0);
        EXPECT_EQ(tile.blockCount(), expected[shape]) << shape;
        EXPECT_EQ(shapeOf(tile), shape);
    }
}

TEST(TileGeneration, EachTileSetProducesExactlyItsShapes) {
    for (auto [tileStyle, shapes] : {std::pair{0, 3}, {1, 7}, {2, 22}}) {
        SCOPED_TRACE(tileStyle);
        CoreState state;
        options.tile_style = tileStyle;
        PresentationRecorder view;
        Playfield field(18, 9, view);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            field.addPreview();
            seen.insert(shapeOf(*field.previews.front()));
        }
        // Together the three checks leave no gap: for set 1, seven different shapes from 0 to 6
        // must be all of them.
        EXPECT_EQ(static_cast<int>(seen.size()), shapes);
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), shapes - 1);
    }
}

TEST(TileGeneration, NewTilesSpawnAtTheTopMiddleAndGlideInFromTheRight) {
    struct Case {
        int width, height, column, row;
    };
    // The column is half the width rounded down and the row is the height less the three matrix
    // rows: width 9 and height 18 give column 4 and row 15, with the display starting at x 11.5.
    for (Case c : {Case{9, 18, 4, 15}, Case{6, 12, 3, 9}, Case{15, 30, 7, 27}}) {
        SCOPED_TRACE(c.width);
        CoreState state;
        PresentationRecorder view;
        Playfield field(c.height, c.width, view);
        const Tile& tile = *field.currentTile();
        EXPECT_EQ(tile.column, c.column);
        EXPECT_EQ(tile.row, c.row);
        EXPECT_FLOAT_EQ(tile.x, c.width + 2.5f);
        EXPECT_FLOAT_EQ(tile.y, c.height - 2.5f);
        for (const auto& preview : field.previews) {
            EXPECT_EQ(preview->column, c.column);
            EXPECT_EQ(preview->row, c.row);
            EXPECT_FLOAT_EQ(preview->x, static_cast<float>(c.column));
        }
    }
}

TEST(TileGeneration, DrawsComeInOrderShapeThenTileColourThenBlocksBottomUp) {
    CoreState state;
    PresentationRecorder view;
    Playfield field(18, 9, view);
    // Shape draw 16384 of 7 shapes picks shape 3 (bottom " 00", then "  0",
    // "  0"); then the tile colour, then the four blocks bottom row first.
    std::deque<int> draws = {16384, 0, 8191, 8192, 16383, 32767};
    // Set only now, since building the field draws too. The first draw gives 16384 * 7 / 32768 =
    // 3.5, so shape 3.
    setRand15Source([&draws] {
        int value = draws.front();
        draws.pop_front();
        return value;
    });
    field.addPreview();
    // The source refers to the local draws, so it must be gone before they are.
    setRand15Source({});
    const Tile& tile = *field.previews.front();
    EXPECT_EQ(shapeOf(tile), 3);
    EXPECT_EQ(tile.color, 2);
    EXPECT_EQ(tile.at(0, 1).color, 2);
    EXPECT_EQ(tile.at(0, 2).color, 3);
    EXPECT_EQ(tile.at(1, 2).color, 3);
    EXPECT_EQ(tile.at(2, 2).color, 5);
    EXPECT_TRUE(draws.empty());
}

TEST(TileGeneration, ColourDrawsMapToTheFourColours) {
    struct Case {
        int draw, color;
    };
    // Each colour has 32768 / 4 = 8192 draws; the cases are the first and last draw of each.
    for (Case c : {Case{0, 2},
                   {8191, 2},
                   {8192, 3},
                   {16383, 3},
                   {16384, 4},
                   {24575, 4},
                   {24576, 5},
                   {32767, 5}}) {
        setRand15Source([&c] { return c.draw; });
        Tile tile(0, 0, 0);
        setRand15Source({});
        EXPECT_EQ(tile.color, c.color) << c.draw;
        EXPECT_EQ(tile.at(1, 1).color, c.color) << c.draw;
    }
}

TEST(TileGeneration, TheSameSeedGivesTheSameTiles) {
    auto sequence = [] {
        CoreState state;
        seedRand15(2026);
        PresentationRecorder view;
        Playfield field(18, 9, view);
        std::string colours;
        for (int i = 0; i < 50; ++i) {
            field.addPreview();
            for (const Block& b : field.previews.front()->cells) colours += char('0' + b.color);
        }
        return colours;
    };
    EXPECT_EQ(sequence(), sequence());
}

TEST(TileGeneration, SpawningTakesTheOldestPreviewAndKeepsThree) {
    CoreState state;
    PresentationRecorder view;
    Playfield field(18, 9, view);
    const Tile* oldest = field.previews.back().get();
    const Tile* newest = field.previews.front().get();
    // The tile leaves the field's cells while it still exists, and only then is the list emptied,
    // so the spawn cells are free.
    field.remove(*field.currentTile());
    field.tiles.clear();
    ASSERT_TRUE(field.spawnTile());
    EXPECT_EQ(field.currentTile(), oldest);
    EXPECT_EQ(field.previews.size(), 3u);
    // The new preview went in at the front and pushed this one from index 0 to 1.
    EXPECT_EQ(field.previews[1].get(), newest);
    EXPECT_EQ(field.score, 2);
    EXPECT_FLOAT_EQ(field.previewSlide, -4);

    // The preview slides in at 10 units per second.
    frameTime = 0.1f;
    field.step();
    // 0.1 s covers 1 unit, from -4 to -3; the tolerance allows for float rounding.
    EXPECT_NEAR(field.previewSlide, -3, 1e-5);
}

}  // namespace
}  // namespace mossbrick
