#pragma once
// Plays a replay without any window, as fast as it goes, to the end of its
// game: what the score server does with an uploaded replay and what the
// tests compare a recorded game with. Leaves the options record, frameTime
// and the level clock as it found them; rand15 is left where the replayed
// game took it.
#include <chrono>
#include <functional>

#include "game/replay/replay.h"
#include "highscore/highscore_entry.h"

namespace mossbrick {

class Playfield;
class Presentation;

struct ReplayOutcome {
    bool ended = false;  // the game is over: no new tile fitted
    int score = 0;
    VariantKey variant;     // the variant the replay was played in
    long ticks = 0;         // recorded ticks played
    bool boundHit = false;  // stopped by the tick bound or the time budget
};

// Plays at most `tickBound` ticks, and for no longer than `budget` of
// elapsed time (zero: no budget). `afterTick` (optional)
// sees the field after every tick; `view` (null: silent) every request of
// the game. It steps the game's globals (options, frameTime, the clock,
// rand15): one replay at a time in a process.
ReplayOutcome replayHeadless(const Replay& replay, long tickBound,
                             const std::function<void(const Playfield&)>& afterTick = {},
                             Presentation* view = nullptr,
                             std::chrono::milliseconds budget = std::chrono::milliseconds::zero());

}  // namespace mossbrick
