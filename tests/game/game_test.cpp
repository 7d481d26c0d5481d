/*
 * Drives Game through ticks, keys and the test clock, and checks what it tells its host, recorded
 * as strings such as "show main". A test starts a game, may replace the tiles of its field through
 * game.playfield, and then calls tick or handleKey. To finish a game, blockTheSpawn comes first
 * and sets gameOver; tickUntilTheEnd then runs the ticks that follow until the host is called. A
 * demonstration starts over at that point, while a player's game hands on its score and drops its
 * field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "common/log.h"
#include "game/game.h"
#include "game/key_codes.h"
#include "highscore/highscore_file.h"
#include "tests/support/scene.h"
#include "tests/support/window_recorder.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorders

class GameTest : public ::testing::Test {
  protected:
    GameTest() : game(view, host, host.demo) {}

    // Makes the running game end at its next landing.
    void blockTheSpawn() {
        // Needs a running game whose field has more than 15 rows. The row fills columns 2 to 6,
        // where the next tile comes in, so landing the small tile by a direct call leaves no room
        // and ends the game without a tick.
        Playfield& field = *game.playfield;
        clearTiles(field);
        addRow(field, 15, "..22222..");
        addFallingTile(field, {"3"}, 0, 0);
        field.landTile();
        ASSERT_TRUE(field.gameOver);
    }

    // Ticks until the game has ended: the host hears of it, or the field is gone.
    void tickUntilTheEnd() {
        // Any recorded call stops the loop, so earlier ones are dropped first. What host.calls
        // holds afterwards comes from the ticks made here.
        host.calls.clear();
        for (int i = 0; i < 100000 && host.calls.empty() && game.playfield; ++i) game.tick();
    }

    CoreState state;
    PresentationRecorder view;
    WindowRecorder host;
    Game game;
};

TEST_F(GameTest, NewGameUsesTheVariantOfTheOptions) {
    // These options are indices, not cell counts: 3 gives 15 columns and 0 gives 12 rows.
    options.pwidth = 3;
    options.pheight = 0;
    state.clock.set(4321);
    game.newGame();
    ASSERT_TRUE(game.playfield);
    EXPECT_EQ(game.playfield->width, 15);
    EXPECT_EQ(game.playfield->height, 12);
    EXPECT_EQ(game.startTime, 4321);
}

TEST_F(GameTest, AFinishedDemonstrationRestartsAtOnceWithTheSameVariant) {
    game.startGame(true);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show game", "hide main"}));
    options.pwidth = 2;
    // Takes up the changed pwidth (2 gives 12 columns) while the demonstration goes on; the
    // automatic restart below must come out with that width too.
    game.newGame();
    blockTheSpawn();
    host.calls.clear();
    state.clock.set(90000);

    view.particlesAlive = true;  // the last explosions play out first
    for (int i = 0; i < 1000; ++i) game.tick();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(game.playfield->gameOver);
    view.particlesAlive = false;
    tickUntilTheEnd();

    ASSERT_TRUE(game.playfield);
    EXPECT_FALSE(game.playfield->gameOver);
    EXPECT_TRUE(host.demo);
    EXPECT_EQ(game.playfield->width, 12);
    EXPECT_EQ(game.playfield->score, 1);
    EXPECT_EQ(game.startTime, 90000);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show game", "hide main"}));
}

TEST_F(GameTest, APlayersFinishedGameGoesToTheHighscoreEntryOnce) {
    game.startGame(false);
    // Set before the end, so that "highscore 4711" also shows that the last landing and the
    // demolition add no points.
    game.playfield->score = 4711;
    blockTheSpawn();
    tickUntilTheEnd();
    EXPECT_EQ(game.playfield, nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"highscore 4711", "show main", "reload page"}));
    EXPECT_EQ(host.tableSeen, &game.highscores) << "the entry goes into the game's own table";
    // Without a field a tick does nothing, so the three host calls are not repeated.
    game.tick();
    EXPECT_EQ(host.calls.size(), 3u);
    EXPECT_FALSE(game.handleKey(keys::kLeft)) << "no game, no keys";
}

TEST_F(GameTest, APausedDemonstrationIsStillTurnedAndShifted) {
    game.startGame(true);
    Playfield& field = *game.playfield;
    clearTiles(field);
    Tile& tile = addFallingTile(field, {".2.", ".3.", ".4."}, 4, 15);
    field.fallPosition = 16;
    game.paused = true;
    // One turn, four moves and the drop are six actions a little over 200 ms apart, so the plan is
    // done well within the five seconds. The computer player acts on the field directly and the
    // pause holds back only the stepping, which is why dropping is set while the row stays 15.
    for (int i = 0; i < 400; ++i) {  // five seconds of ticks
        game.tick();
        state.clock.advance(12.5);
    }
    EXPECT_EQ(tile.column, 0) << "the computer player worked off its plan";
    EXPECT_FLOAT_EQ(tile.targetAngle, -90.0f);
    EXPECT_TRUE(field.dropping);
    EXPECT_EQ(tile.row, 15) << "but the paused field did not move";
    EXPECT_FLOAT_EQ(field.fallPosition, 16.0f);
}

TEST_F(GameTest, TheKeysActOnlyWhileNotPaused) {
    game.startGame(false);
    Playfield& field = *game.playfield;
    clearTiles(field);
    Tile& tile = addFallingTile(field, {".2.", ".3.", ".4."}, 4, 10);

    EXPECT_TRUE(game.handleKey(keys::kLeft));
    EXPECT_TRUE(game.handleKey(keys::kUp));
    EXPECT_TRUE(game.handleKey(keys::kDown));
    EXPECT_EQ(tile.column, 3);
    EXPECT_EQ(tile.row, 9);
    EXPECT_FLOAT_EQ(tile.targetAngle, 90.0f);

    EXPECT_TRUE(game.handleKey('p'));
    EXPECT_TRUE(game.paused);
    // During the pause the movement keys change nothing, while escape and the pause key still
    // work.
    game.handleKey(keys::kRight);
    game.handleKey(keys::kSpace);
    EXPECT_EQ(tile.column, 3);
    EXPECT_FALSE(field.dropping);
    host.calls.clear();
    EXPECT_TRUE(game.handleKey(keys::kEscape));
    EXPECT_EQ(host.calls, std::vector<std::string>{"show main"});
    EXPECT_FALSE(game.handleKey('x'));

    // The pause survives a new game.
    game.newGame();
    // newGame replaces the field, so the references field and tile from above must not be used
    // from here on.
    EXPECT_TRUE(game.paused);
    EXPECT_TRUE(game.handleKey('P'));
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(game.handleKey(keys::kSpace));
    EXPECT_TRUE(game.playfield->dropping);
}

TEST_F(GameTest, ANewGameKeepsTheLevelClockRunning) {
    options.game_length = 1;  // a level every 60 s
    state.clock.set(59990);
    // Just 11 ms of play pass before the tick, yet 60001 ms on the clock exceed the 60000 ms
    // interval.
    game.startGame(false);
    state.clock.set(60001);
    game.tick();
    // The interval counts from the last level increase (here the program's
    // start), not from the start of this game.
    EXPECT_EQ(game.playfield->level, 2);
}

TEST_F(GameTest, DestroyingTheGameLogsItsLines) {
    game.newGame();
    // Cleared once the fixture's own game is running, so the captured lines come from the inner
    // game, whose field goes before the game itself.
    state.logs.clear();
    {
        Game other(view, host, host.demo);
        other.newGame();
    }
    EXPECT_EQ(state.logs.console(), "\nplayfield-tiles free'd.\nseffects free'd.\ngame free'd.");
}

TEST(GameHighscores, TheTableIsLoadedWithTheGameAndSavedWhenTheGameGoes) {
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("mossbrick-game-hs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "highscore.dat";
    {
        // No save is called: the table writes its file when it is destroyed, so this block must
        // close before Game loads the file.
        HighscoreTable earlier(file);
        earlier.entries.resize(1);
        earlier.entries[0].score = 11;
    }
    LogCapture logs;
    PresentationRecorder view;
    WindowRecorder host;
    NoProgress quiet;
    {
        Game game(view, host, host.demo, file, quiet);
        ASSERT_EQ(game.highscores.entries.size(), 1u);
        EXPECT_EQ(game.highscores.entries[0].score, 11);
        // Reaches the file when game and its table are destroyed at the end of this block.
        game.highscores.entries.push_back(HighscoreEntry{});
    }
    EXPECT_NE(logs.console().find("\ngame free'd."), std::string::npos);
    EXPECT_NE(logs.error().find("\nhscores free'd."), std::string::npos);
    HighscoreTable reloaded(folder / "highscore.dat");
    loadHighscores(reloaded, quiet);
    EXPECT_EQ(reloaded.entries.size(), 2u);
    // A table saves on destruction, and this one is destroyed after its folder has been removed,
    // so its entries are dropped first.
    reloaded.entries.clear();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mossbrick
