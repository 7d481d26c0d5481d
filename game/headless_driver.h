#pragma once
// Plays one demonstration game without any window: the computer player
// plays a variant from a seed at a fixed frame time until the game has ended
// and the demonstration would restart. The clock advances with the simulated
// frames, so levels rise on game time. Used by tests and the benchmark.
#include <cstdint>

#include "game/presentation.h"

namespace mossbrick {

struct DemoGameSettings {
    int game_style = 1;
    int game_length = 1;
    int tile_style = 1;
    int pwidth = 1;
    int pheight = 1;
    std::uint32_t seed = 1;
    float frameTime = 0.0125f;
    long tickCap = 5'000'000;  // safety net: a game that never ends stops here
};

struct DemoGameResult {
    long ticks = 0;
    int tilesSpawned = 0;
    int rowsDeleted = 0;
    int colorLinesDeleted = 0;
    int largestCombo = 0;
    int finalScore = 0;
    int finalLevel = 0;
    bool finished = false;  // false when the tick cap stopped it
};

// Leaves the options record, frameTime and the level clock as it found them.
// The view receives every request of the game; null plays silently.
DemoGameResult playDemoGame(const DemoGameSettings& settings, Presentation* view = nullptr);

}  // namespace mossbrick
