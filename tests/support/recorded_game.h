#pragma once
// A short player's game recorded as the game records it, for the tests of
// what reads replays (the score server's check, the watching).
#include <string>

#include "game/replay/replay.h"
#include "highscore/highscore_entry.h"

namespace mossbrick::testing {

struct RecordedGame {
    Replay replay;
    std::string file;      // the replay file's bytes
    HighscoreEntry entry;  // named "rec", the game's score and variant
};

// Plays `style` (medium everything else) from `seed` to its end with moves,
// turns and drops at a steady beat, on a manual clock. Leaves the game's
// globals as it found them.
RecordedGame recordedGame(int style, std::uint32_t seed);

}  // namespace mossbrick::testing
