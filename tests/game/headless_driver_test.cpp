/*
 * Plays whole demonstration games and compares the totals they return. play turns one row of
 * kVariants and a seed into settings, lets playDemoGame run to the game's end or its tick cap, and
 * hands back the result; with a recorder, the presentation calls can be counted as well. The same
 * seed must give the same game, another seed another one.
 */
#include <gtest/gtest.h>

#include "common/log.h"
#include "game/headless_driver.h"
#include "tests/support/presentation_recorder.h"

namespace mossbrick {
namespace {

// width and height go into pwidth and pheight, which are option indices and not cell counts.
struct Variant {
    const char* name;
    int style, length, tiles, width, height;
};

// The variants of the start commands.
const Variant kVariants[] = {
    {"classic", 0, 1, 1, 1, 1},
    {"color", 1, 1, 1, 1, 1},
    {"tintrow", 2, 1, 1, 1, 1},
    {"puzzle", 3, 3, 2, 1, 2},
};

DemoGameResult play(const Variant& v, std::uint32_t seed, Presentation* view = nullptr) {
    // Captures the log output for as long as the game runs.
    LogCapture quiet;
    DemoGameSettings settings;
    settings.game_style = v.style;
    settings.game_length = v.length;
    settings.tile_style = v.tiles;
    settings.pwidth = v.width;
    settings.pheight = v.height;
    settings.seed = seed;
    return playDemoGame(settings, view);
}

TEST(HeadlessDriver, EveryVariantIsPlayedToItsEndAndReplaysExactly) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        // Each run gets its own recorder, because the call counts of the two are compared.
        testing::PresentationRecorder firstView, secondView;
        DemoGameResult first = play(v, 7, &firstView);
        DemoGameResult second = play(v, 7, &secondView);
        ASSERT_TRUE(first.finished) << "stopped by the tick cap after " << first.ticks;
        EXPECT_GT(first.tilesSpawned, 10);
        EXPECT_GE(first.finalScore, first.tilesSpawned);
        EXPECT_EQ(first.ticks, second.ticks);
        EXPECT_EQ(first.finalScore, second.finalScore);
        EXPECT_EQ(first.tilesSpawned, second.tilesSpawned);
        EXPECT_EQ(first.rowsDeleted, second.rowsDeleted);
        EXPECT_EQ(first.colorLinesDeleted, second.colorLinesDeleted);
        EXPECT_EQ(firstView.calls.size(), secondView.calls.size());

        if (v.style == 0) {
            EXPECT_EQ(first.colorLinesDeleted, 0);
        }
        if (v.style == 2) {
            EXPECT_EQ(first.rowsDeleted, 0);
        }
        if (v.length == 3) {
            EXPECT_EQ(first.finalLevel, 1);
        } else {
            EXPECT_GT(first.finalLevel, 1) << "levels rise on game time";
        }
    }
}

TEST(HeadlessDriver, AnotherSeedPlaysAnotherGame) {
    DemoGameResult a = play(kVariants[1], 1);
    DemoGameResult b = play(kVariants[1], 2);
    // One difference is enough, since two different games may share a tick count or a score.
    EXPECT_TRUE(a.ticks != b.ticks || a.finalScore != b.finalScore);
}

}  // namespace
}  // namespace mossbrick
