#pragma once
// The computer player of the demonstration game. It plans a placement for
// the falling tile by trying every rotation count and column with a probe
// copy, then carries the plan out one action per 200 ms: turns, then
// sideways moves, then a hard drop. Its moves use the tile-level operations
// and make no sound.
#include <utility>

#include "common/clock.h"
#include "game/tile.h"

namespace mossbrick {

class Playfield;

class ComputerPlayer {
  public:
    static constexpr ClockMs kActionInterval = 200;

    // One decision step before a playfield step (also while paused).
    void act(Playfield& field);
    // (column, rotations) of the best resting place of the falling tile.
    std::pair<int, int> plan(Playfield& field);

    // Evaluation with the probe placed on the grid.
    int completeRows(const Playfield& field) const;
    int contactScore(const Playfield& field) const;
    int heightScore(const Playfield& field) const;

    Tile probe;
    ClockMs lastAction = 0;
    int rotationsLeft = 0;
    int movesLeft = 0;
    int moveDirection = +1;
};

}  // namespace mossbrick
