#pragma once
// Plays a replay on a Game: starts the recorded game (its seed, rules and
// level clock) and steps it one recorded tick at a time, each with the
// operations, frameTime and clock it had when it was played. The view
// watches a replay through Game::watch; the replay check and the tests call
// playTick directly.
#include <cstddef>

#include "common/clock.h"
#include "game/replay/replay.h"

namespace mossbrick {

class Game;

class ReplayPlayback {
  public:
    // At most this many recorded ticks in one pass of the watching pace, so
    // a slow machine falls behind instead of freezing.
    static constexpr int kMaxTicksPerPass = 8;

    // Starts the recorded game on `game` at once. The rules stay in the
    // options record while the playback lives; then each rule that still
    // holds the replay's value gets the value it had before back.
    ReplayPlayback(Game& game, Replay replay);
    ~ReplayPlayback();
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    // Plays the next recorded tick; false when none is left.
    bool playTick();
    bool ticksLeft() const { return nextTick_ < replay_.ticks.size(); }
    std::size_t ticksPlayed() const { return nextTick_; }

    // The watching pace: the recorded ticks due `elapsed` ms after the start
    // (their clock says when), then, once they are used up, ordinary ticks
    // until the end of the game has played out (its last particles).
    void playDue(ClockMs elapsed);

    const Replay& replay() const { return replay_; }

    // Set by the game when the replayed game has finished.
    bool finished = false;

  private:
    void apply(ControlOp op);

    Game& game_;
    Replay replay_;
    ReplayRules watcherRules_;
    std::size_t nextTick_ = 0;
    std::size_t nextOp_ = 0;
};

}  // namespace mossbrick
