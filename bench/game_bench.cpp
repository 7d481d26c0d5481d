// Speed of the game core on the largest field (15 x 30): a step of a running
// demonstration game, a whole seeded demonstration game per physics mode and
// one placement plan of the computer player, each against one step of a
// field that has nothing to do. Compare the times of one run with each
// other, not with other machines.
#include <benchmark/benchmark.h>

#include "common/clock.h"
#include "common/log.h"
#include "common/random.h"
#include "game/game.h"
#include "game/headless_driver.h"
#include "options/options.h"

namespace mossbrick {
namespace {

void useLargestField() {
    options = Options{};
    options.pwidth = 3;
    options.pheight = 3;
}

// A field whose falling tile waits: nothing lands, nothing is cleared.
void BM_EmptyStep(benchmark::State& state) {
    LogCapture quiet;
    useLargestField();
    options.game_length = 3;
    seedRand15(1);
    SilentPresentation view;
    bool demo = false;
    Playfield field(30, 15, view, &demo);
    for (auto _ : state) field.step();
}
BENCHMARK(BM_EmptyStep);

// A demonstration game played by the computer, restarting when it ends.
void BM_DemoGameStep(benchmark::State& state) {
    LogCapture quiet;
    useLargestField();
    seedRand15(1);
    ManualClock clock(0);
    SilentPresentation view;
    NoWindows windows;
    bool demo = true;
    Game game(view, windows, demo);
    game.startGame(true);
    for (auto _ : state) {
        game.tick();
        clock.advance(12.5);
    }
}
BENCHMARK(BM_DemoGameStep);

// The same seeded game every iteration, so that every run measures the same
// work; "tick" is the time of one game tick (computer player and step).
void BM_WholeDemoGame(benchmark::State& state) {
    LogCapture quiet;
    options = Options{};
    options.game_physics = static_cast<int>(state.range(0));
    DemoGameSettings settings;
    settings.pwidth = 3;
    settings.pheight = 3;
    settings.seed = 5;
    long ticks = 0;
    for (auto _ : state) ticks += playDemoGame(settings).ticks;
    state.counters["tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeDemoGame)
    ->ArgName("physics")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// One plan on a field that a demonstration game has half filled.
void BM_Plan(benchmark::State& state) {
    LogCapture quiet;
    useLargestField();
    seedRand15(3);
    ManualClock clock(0);
    SilentPresentation view;
    NoWindows windows;
    bool demo = true;
    Game game(view, windows, demo);
    game.startGame(true);
    auto filled = [&game] {
        const Playfield& field = *game.playfield;
        int blocks = 0;
        for (const Block* cell : field.cells) blocks += cell ? 1 : 0;
        return blocks >= 15 * 30 / 3;
    };
    for (int i = 0; i < 2'000'000 && !filled(); ++i) {
        game.tick();
        clock.advance(12.5);
    }
    for (auto _ : state) benchmark::DoNotOptimize(game.player.plan(*game.playfield));
}
BENCHMARK(BM_Plan);

}  // namespace
}  // namespace mossbrick

BENCHMARK_MAIN();
