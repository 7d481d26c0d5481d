/*
 * Plays games with random keys, hashes the playfield after each tick, and checks that the
 * recording, once encoded and decoded, replays headless to the same hashes, score and ending.
 * playRandomGame drives a Game with a RandomPlayer and hands back the recording together with the
 * hashes. The file tests use the same helper for damaged bytes and for the size of a replay, and
 * the last test plays up to the highscore dialog and reads the saved files back. The clock source,
 * options, frameTime and the random seed are shared by the whole program, so they are set before a
 * game starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/frame_stats.h"
#include "common/random.h"
#include "game/game.h"
#include "game/key_codes.h"
#include "game/replay/replay_check.h"
#include "game/replay/replay_file.h"
#include "game/scoring.h"
#include "highscore/replay_names.h"
#include "tests/support/scene.h"
#include "tests/support/window_recorder.h"

namespace mossbrick {
namespace {

using namespace testing;

// Everything of a field that a step can change and a player could see,
// folded into one number (FNV-1a): cells, tiles with their glide, previews,
// score, level and the flags that sequence a step.
class FieldHash {
  public:
    static std::uint64_t of(const Playfield& field) {
        FieldHash h;
        // Cells are pointers, so their colour goes in and not their address, which would differ
        // between the played and the replayed field. An empty cell counts as -1.
        for (const Block* cell : field.cells) h.add(cell ? cell->color : -1);
        for (const auto& tile : field.tiles) h.addTile(*tile);
        for (const auto& tile : field.previews) h.addTile(*tile);
        for (int value : {field.score, field.shownScore, field.level, field.combo,
                          static_cast<int>(field.dropping), static_cast<int>(field.settling),
                          static_cast<int>(field.checkClears), static_cast<int>(field.gameOver),
                          static_cast<int>(field.effects.size())})
            h.add(value);
        // Floats go in by their bits, so a difference in the last bit already gives another hash;
        // close is not good enough for a replay.
        for (float value : {field.fallSpeed, field.fallPosition, field.previewSlide})
            h.add(std::bit_cast<std::int32_t>(value));
        return h.value_;
    }

  private:
    // Takes eight bytes for a value whatever its type, lowest first, so neighbouring values cannot
    // run into each other: -1 enters as eight bytes of 0xff. The result depends on the order of
    // the calls.
    void add(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xff;
            value_ *= 0x100000001b3ULL;
        }
    }
    void addTile(const Tile& tile) {
        for (const Block& block : tile.cells) {
            add(block.color);
            add(std::bit_cast<std::int32_t>(block.fade));
        }
        for (int value : {tile.column, tile.row, tile.color}) add(value);
        for (float value : {tile.x, tile.y, tile.angle, tile.velocity})
            add(std::bit_cast<std::int32_t>(value));
    }
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// A player who presses keys at random: now and then a move, a turn, a drop
// or a pause, on a machine whose frame time wanders and whose clock moves
// between any two reads (so a step that read it twice would not replay).
struct RandomPlayer {
    explicit RandomPlayer(std::uint32_t seed) : random(seed) {}

    // A number from 0 to n - 1; n must be above zero. The plain remainder of a std::mt19937 gives
    // the same sequence with every standard library, which the standard distributions do not
    // promise.
    int below(int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

    // Needs a playfield. About one tick in 12 brings an action and each of the six kinds is
    // equally likely, so a given one comes about once in 72 ticks.
    void act(Game& game) {
        Playfield& field = *game.playfield;
        if (below(12) == 0) {
            switch (below(6)) {
                case 0:
                    field.moveLeft();
                    break;
                case 1:
                    field.moveRight();
                    break;
                case 2:
                    field.rotate(below(2) ? +1 : -1);
                    break;
                case 3:
                    field.moveDown();
                    break;
                case 4:
                    field.toggleDrop();
                    break;
                default:
                    // The one move that goes through the game's key handling; the cases above call
                    // the field directly.
                    game.handleKey(keys::kLeft);
                    break;
            }
        }
        // A pause of a few hundred ticks, now and then.
        if (game.paused ? below(200) == 0 : below(3000) == 0) game.handleKey('p');
        // Gives frame times from 0.004 to 0.0339 s: a draw of 150 makes 0.019 s. The new value
        // holds until the next change, on average 40 ticks later.
        if (below(40) == 0) frameTime = 0.004f + static_cast<float>(below(300)) / 10000.0f;
    }

    std::mt19937 random;
};

struct RecordedGame {
    Replay replay;
    // Entry t belongs to tick t of the replay, so the first differing index names the tick where a
    // replay went astray.
    std::vector<std::uint64_t> hashes;  // after every tick
    int score = 0;
    int level = 0;
    bool ended = false;
};

constexpr long kTickCap = 40000;

RecordedGame playRandomGame(const ReplayRules& rules, std::uint32_t seed) {
    RecordedGame played;
    PresentationRecorder view;
    WindowRecorder host;
    Game game(view, host, host.demo);
    applyRules(rules);
    RandomPlayer player(seed);
    ClockMs now = 1000 + player.below(100000);
    // Each read moves the clock on by 0 to 24 ms and draws from the player's own generator, so the
    // number of clock reads also shapes the keys pressed later.
    setClockSource([&] { return now += player.below(25); });
    // The level clock as a demonstration before it left it.
    lastLevelUp = now - player.below(120000);
    seedRand15(seed);
    game.startGame(false);
    // Stops at the end of the game or at the cap; in the second case `ended` stays false and the
    // recording is of an unfinished game.
    for (long t = 0; t < kTickCap && !game.playfield->gameOver; ++t) {
        player.act(game);
        game.tick();
        now += static_cast<ClockMs>(frameTime * 1000);
        played.hashes.push_back(FieldHash::of(*game.playfield));
    }
    // The source refers to `now` and `player`, which die with this function, so it has to be
    // replaced before the return.
    setClockSource({});
    played.replay = *game.recording();
    played.score = game.playfield->score;
    played.level = game.playfield->level;
    played.ended = game.playfield->gameOver;
    return played;
}

TEST(Replay, RandomGamesOfEveryStyleAndPhysicsReplayTickForTick) {
    CoreState state;
    std::mt19937 pick(2027);
    int ended = 0, levelled = 0;
    // Twelve games, seeded 100 to 111: style 2 with physics 1 gets 100 + 6 + 1 = 107. `pick` has a
    // fixed seed too, so each run tries the same variants.
    for (int style = 0; style < 4; ++style) {
        for (int physics = 0; physics < 3; ++physics) {
            ReplayRules rules = currentRules();
            rules.game_style = style;
            // Style 3 is paired with length 3 only; the other styles draw a length from 0 to 2.
            rules.game_length = style == 3 ? 3 : static_cast<int>(pick() % 3);
            rules.tile_style = static_cast<int>(pick() % 3);
            rules.pwidth = static_cast<int>(pick() % 4);
            rules.pheight = static_cast<int>(pick() % 4);
            rules.game_physics = physics;
            SCOPED_TRACE("style " + std::to_string(style) + ", physics " + std::to_string(physics));

            const RecordedGame played = playRandomGame(rules, 100 + style * 3 + physics);
            ended += played.ended;
            levelled += played.level > 1;
            ASSERT_EQ(played.replay.ticks.size(), played.hashes.size());
            EXPECT_FALSE(played.replay.ops.empty());

            // Through the file, as the game saves it and the server reads it.
            ReplayReading reading = decodeReplay(encodeReplay(played.replay));
            ASSERT_TRUE(reading.replay) << reading.error;
            EXPECT_EQ(reading.replay->rules, rules);

            // Another player's options and a frame time of their own.
            options = Options{};
            // Differs on purpose from what the recording used: the replay has to bring its own
            // frame times, and afterwards this value must be back exactly.
            frameTime = 0.03f;
            std::vector<std::uint64_t> hashes;
            const ReplayOutcome outcome = replayHeadless(
                *reading.replay, kTickCap,
                [&](const Playfield& field) { hashes.push_back(FieldHash::of(field)); });
            EXPECT_EQ(frameTime, 0.03f) << "the watcher's frame time is put back";
            // Must stop the test on a mismatch, since the loop below indexes both lists with the
            // same t.
            ASSERT_EQ(hashes.size(), played.hashes.size());
            for (std::size_t t = 0; t < hashes.size(); ++t)
                ASSERT_EQ(hashes[t], played.hashes[t]) << "first difference at tick " << t;
            EXPECT_EQ(outcome.score, played.score);
            EXPECT_EQ(outcome.ended, played.ended);
            EXPECT_EQ(outcome.variant.pwidth, rules.pwidth);
        }
    }
    // Of the twelve games. Without these two floors the comparison could pass on games too short
    // or too uneventful to prove much.
    EXPECT_GE(ended, 10) << "random play ends most games within the cap";
    EXPECT_GE(levelled, 4) << "the level clock took part";
}

// A small recorded game for the file tests.
Replay someReplay() {
    CoreState state;
    ReplayRules rules = currentRules();
    rules.game_style = 1;
    return playRandomGame(rules, 5).replay;
}

TEST(ReplayFile, RefusesDamagedAndForeignFilesWithAReason) {
    const std::string good = encodeReplay(someReplay());
    ASSERT_TRUE(decodeReplay(good).replay);

    std::string flipped = good;
    // Flips a single bit halfway through the file, which lies beyond the header, in the packed
    // record that the checksum covers.
    flipped[flipped.size() / 2] ^= 0x10;
    std::string otherFormat = good;
    // Byte 4 follows the four letters that open the file and holds the format number.
    otherFormat[4] = 2;
    struct Case {
        const char* what;
        std::string bytes;
        std::string_view version;
        const char* reason;
    };
    // The reasons are parts of the expected message, looked up with find. Nine bytes end before
    // the size and checksum fields are complete, while losing the last five leaves the header
    // whole, so that case is caught by the checksum instead.
    const Case cases[] = {
        {"empty", "", replayGameVersion(), "not a Mossbrick replay"},
        {"other file", "PK\x03\x04 a zip", replayGameVersion(), "not a Mossbrick replay"},
        {"header cut", good.substr(0, 9), replayGameVersion(), "cut short"},
        {"record cut", good.substr(0, good.size() - 5), replayGameVersion(), "checksum"},
        {"byte flipped", flipped, replayGameVersion(), "checksum"},
        {"other format", otherFormat, replayGameVersion(), "format 2; this game reads 1"},
        {"other version", good, "9.9.9", "recorded by Mossbrick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayReading reading = decodeReplay(c.bytes, c.version);
        EXPECT_FALSE(reading.replay);
        EXPECT_NE(reading.error.find(c.reason), std::string::npos) << reading.error;
    }
}

TEST(ReplayFile, AReplayIsSmall) {
    const Replay replay = someReplay();
    const std::string bytes = encodeReplay(replay);
    ASSERT_GT(replay.duration(), 0);
    // The duration is in milliseconds: 5000 bytes for 30000 ms make 10000 bytes a minute. The
    // assertion above keeps the divisor from being zero.
    const double perMinute = bytes.size() * 60000.0 / static_cast<double>(replay.duration());
    std::printf("replay: %zu bytes for %ld ticks, %.1f s of play: %.0f bytes a minute\n",
                bytes.size(), static_cast<long>(replay.ticks.size()), replay.duration() / 1000.0,
                perMinute);
    EXPECT_LT(perMinute, 16 * 1024) << "a minute of play fits in a few kilobytes";
}

// A host whose dialog confirms every game as an entry of `name`.
class ConfirmingHost : public NoWindows {
  public:
    void enterHighscore(int score, HighscoreTable& table) override {
        HighscoreEntry entry;
        std::snprintf(entry.name, sizeof entry.name, "ada");
        entry.score = score;
        entry.year = 2027;
        entry.month = 1;
        entry.day = 2;
        scoreSeen = score;
        addHighscore(table, entry);
    }
    // Stays -1 until the dialog is asked for, a value that tells a dialog not reached from a score
    // of 0.
    int scoreSeen = -1;
};

TEST(ReplaySaving, AGameThatEntersTheTableKeepsItsReplayUnderTheEntrysName) {
    CoreState state;
    // The process number keeps test runs side by side apart; the folder is emptied first in case
    // an earlier process with the same number left files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mossbrick-replays-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    PresentationRecorder view;
    ConfirmingHost host;
    bool demo = false;
    Game game(view, host, demo);
    // Set before the game starts, so that the replays it saves land in the scratch folder.
    game.replayFolder = folder / kReplayFolder;
    options.game_style = 1;
    game.startGame(false);
    RandomPlayer player(9);
    // Goes on past gameOver until the game itself lets go of its playfield. 200000 ticks of 12.5
    // ms allow at most 2500 s on the clock.
    for (int t = 0; t < 200000 && game.playfield; ++t) {
        // Toggles the drop every 50 ticks, which is 625 ms on the clock, to bring the game to its
        // end soon.
        if (!game.playfield->gameOver && t % 50 == 0) game.playfield->toggleDrop();
        game.tick();
        state.clock.advance(12.5);
    }
    ASSERT_FALSE(game.playfield) << "the game ended";
    ASSERT_EQ(game.highscores.entries.size(), 1u);
    ASSERT_TRUE(game.recording());
    EXPECT_EQ(game.recording()->score, host.scoreSeen);

    const auto file = game.replayFolder / replayFileName(game.highscores.entries.back());
    ReplayReading saved = readReplayFile(file);
    ASSERT_TRUE(saved.replay) << saved.error;
    EXPECT_EQ(saved.replay->score, host.scoreSeen);
    EXPECT_TRUE(readReplayFile(game.replayFolder / kLastGameReplay).replay);
    // The cap is five times the loop's own, so the replay has room to reach the end of the game by
    // itself.
    const ReplayOutcome outcome = replayHeadless(*saved.replay, 1'000'000);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.score, host.scoreSeen);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mossbrick
