// The headless soak: the demonstration game played to its end from many
// seeds in every variant (style, length, tile set, width, height), each
// seed with the next physics mode. Every game of a timed length must end by
// itself (one that reaches the tick cap is a fault); the puzzle pace has no
// time limit, so its games are played for kPuzzleTicks and stopped. Memory
// in use must not grow from seed to seed: the heap in use after the first
// seed is the baseline (the resident size is shown too, but it keeps the
// high-water mark of the allocator and is no measure of leaks).
//
// Usage: soak_headless [SEEDS [FIRST-SEED [corners]]]
//   default 1 seed from 1, every size; "corners" plays the smallest and the
//   largest width and height only (for the sanitizer build).
// Prints one line per seed and a summary; exits 1 on a fault.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/log.h"
#include "game/headless_driver.h"
#include "options/options.h"
#include "options/variant_tables.h"

using namespace mossbrick;

namespace {

// Growth of the heap in use after the first seed that counts as a leak.
constexpr long kLeakKilobytes = 1024;
// 250 s of game time at the initial frame time.
constexpr long kPuzzleTicks = 20'000;

// Bytes handed out by malloc and not yet freed, in kB (0 where the
// allocator does not say, as under AddressSanitizer).
long heapInUseKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

struct SeedFigures {
    int games = 0, unfinished = 0, puzzlesStopped = 0;
    long ticks = 0, rowsDeleted = 0, colorLinesDeleted = 0;
    int largestCombo = 0, bestScore = 0;
};

SeedFigures playEveryVariant(std::uint32_t seed, int sizeStep) {
    SeedFigures figures;
    options = Options{};
    options.game_physics = static_cast<int>(seed % 3);
    for (int style = 0; style < 4; ++style)
        for (int length = 0; length < kLengthCount; ++length)
            for (int tiles = 0; tiles < 3; ++tiles)
                for (int width = 0; width < 4; width += sizeStep)
                    for (int height = 0; height < 4; height += sizeStep) {
                        DemoGameSettings settings;
                        settings.game_style = style;
                        settings.game_length = length;
                        settings.tile_style = tiles;
                        settings.pwidth = width;
                        settings.pheight = height;
                        settings.seed = seed;
                        const bool puzzle = length == kPuzzleLength;
                        if (puzzle) settings.tickCap = kPuzzleTicks;
                        // A capture per game: one for the whole run would hold
                        // every log line of every game.
                        LogCapture quiet;
                        const DemoGameResult result = playDemoGame(settings);
                        ++figures.games;
                        if (!result.finished && puzzle) {
                            ++figures.puzzlesStopped;
                        } else if (!result.finished) {
                            ++figures.unfinished;
                            std::printf(
                                "FAULT: seed %u style %d length %d tiles %d size %dx%d "
                                "did not end in %ld ticks\n",
                                seed, style, length, tiles, width, height, result.ticks);
                        }
                        figures.ticks += result.ticks;
                        figures.rowsDeleted += result.rowsDeleted;
                        figures.colorLinesDeleted += result.colorLinesDeleted;
                        figures.largestCombo = std::max(figures.largestCombo, result.largestCombo);
                        figures.bestScore = std::max(figures.bestScore, result.finalScore);
                    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 1;
    const auto firstSeed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 1);
    const int sizeStep = argc > 3 && std::string(argv[3]) == "corners" ? 3 : 1;
    const auto start = std::chrono::steady_clock::now();
    long baseline = 0, largestGrowth = 0;
    int games = 0, unfinished = 0;
    long ticks = 0;
    for (int i = 0; i < seeds; ++i) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(i);
        const SeedFigures f = playEveryVariant(seed, sizeStep);
        games += f.games;
        unfinished += f.unfinished;
        ticks += f.ticks;
        const long rss = residentKilobytes();
        const long heap = heapInUseKilobytes();
        if (i == 0) baseline = heap;
        largestGrowth = std::max(largestGrowth, heap - baseline);
        std::printf(
            "seed %u (physics %u): %d games (%d puzzle-pace games stopped), %ld ticks, %ld rows, "
            "%ld colour lines, combo %d, best score %d, heap in use %ld kB, resident %ld kB\n",
            seed, seed % 3, f.games, f.puzzlesStopped, f.ticks, f.rowsDeleted, f.colorLinesDeleted,
            f.largestCombo, f.bestScore, heap, rss);
        std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "summary: %d games in %.1f s (%.1f games/s, %.2f us a tick), %d did not end, "
        "heap in use %ld kB after the first seed, grew by at most %ld kB, peak resident %ld kB\n",
        games, seconds, games / seconds, 1e6 * seconds / static_cast<double>(ticks), unfinished,
        baseline, largestGrowth, usage.ru_maxrss);
    const bool leaked = largestGrowth > kLeakKilobytes;
    if (leaked) std::printf("FAULT: the heap in use grew by %ld kB while playing\n", largestGrowth);
    return unfinished == 0 && !leaked ? 0 : 1;
}
