// What a replay costs: its size per minute of play and the time the score
// server spends playing one back. The game is a player's game (recorded as
// the game records one) whose moves a planner chooses the way the computer
// player would, a move every 100 ms, so it lasts as long as a good player's
// game. "tick" is the time of one replayed tick, "bytes/minute" the file's
// size per minute of play.
#include <benchmark/benchmark.h>

#include <random>
#include <tuple>

#include "common/clock.h"
#include "common/frame_stats.h"
#include "common/log.h"
#include "common/random.h"
#include "game/game.h"
#include "game/replay/replay_check.h"
#include "game/replay/replay_file.h"
#include "options/options.h"

namespace mossbrick {
namespace {

Replay plannedGame(int style) {
    LogCapture quiet;
    options = Options{};
    options.game_style = style;
    frameTime = 0.0125f;
    seedRand15(7);
    ManualClock clock(0);
    SilentPresentation view;
    NoWindows windows;
    bool demo = false;
    Game game(view, windows, demo);
    game.startGame(false);
    ComputerPlayer planner;
    std::mt19937 machine(3);
    std::uniform_real_distribution<float> measured(0.010f, 0.017f);
    int spawned = -1, turns = 0, column = 0;
    for (long t = 0; t < 2'000'000 && !game.playfield->gameOver; ++t) {
        Playfield& field = *game.playfield;
        const Tile* tile = field.currentTile();
        if (tile && field.stats.tilesSpawned != spawned) {
            spawned = field.stats.tilesSpawned;
            std::tie(column, turns) = planner.plan(field);
        }
        if (tile && !field.dropping && t % 8 == 0) {
            if (turns > 0) {
                field.rotate(+1);
                --turns;
            } else if (tile->column < column) {
                field.moveRight();
            } else if (tile->column > column) {
                field.moveLeft();
            } else {
                field.toggleDrop();
            }
        }
        if (t % 8 == 0) frameTime = 0.9f * frameTime + 0.1f * measured(machine);
        game.tick();
        clock.advance(frameTime * 1000);
    }
    Replay replay = *game.recording();
    replay.score = game.playfield->score;
    return replay;
}

void BM_ReplayOnTheServer(benchmark::State& state) {
    const Replay replay = plannedGame(static_cast<int>(state.range(0)));
    const std::string file = encodeReplay(replay);
    long ticks = 0;
    for (auto _ : state) {
        LogCapture quiet;
        const ReplayOutcome outcome = replayHeadless(replay, 10'000'000);
        if (!outcome.ended || outcome.score != replay.score) state.SkipWithError("no match");
        ticks += outcome.ticks;
    }
    const double minutes = static_cast<double>(replay.duration()) / 60000.0;
    state.counters["tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["minutes"] = minutes;
    state.counters["bytes/minute"] = static_cast<double>(file.size()) / minutes;
    state.counters["score"] = replay.score;
}
BENCHMARK(BM_ReplayOnTheServer)
    ->ArgName("style")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mossbrick
