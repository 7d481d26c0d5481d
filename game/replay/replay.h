#pragma once
// What a replay keeps of a player's game: the seed of rand15 at its start,
// the options that change how it plays, the level clock's offset, and per
// tick the control operations that came before it with the tick's frameTime
// and clock. These are all the inputs of a playfield step, so a game
// rebuilt from them is the game that was played, tick for tick.
//
// The operations are what reached the playfield (keys, pad and mouse
// steering all end in the same few calls), not the events that caused them.
#include <cstdint>
#include <vector>

#include "common/clock.h"

namespace mossbrick {

enum class ControlOp : std::uint8_t {
    kLeft,
    kRight,
    kTurnRight,  // rotate(+1)
    kTurnLeft,   // rotate(-1)
    kDown,
    kDrop,   // toggleDrop: starts or stops the drop
    kPause,  // the pause key: pauses or resumes
};
inline constexpr int kControlOpCount = 7;

// The options that a playfield step reads for its rules (the rest only
// change what is seen and heard).
struct ReplayRules {
    std::int32_t game_style = 0;
    std::int32_t game_length = 0;
    std::int32_t tile_style = 0;
    std::int32_t pwidth = 0;
    std::int32_t pheight = 0;
    std::int32_t game_physics = 0;
    float motion_smoothness = 0;
    float settle_epsilon = 0;
    float gravity_constant = 0;

    bool operator==(const ReplayRules&) const = default;
};

// The rules the options record holds now.
ReplayRules currentRules();
// Puts the rules into the options record.
void applyRules(const ReplayRules& rules);

struct ReplayTick {
    float frameTime = 0;    // seconds, as the step read it
    ClockMs clock = 0;      // the step's clock, in ms after the game's start
    std::uint32_t ops = 0;  // how many operations of Replay::ops came before it
};

struct Replay {
    std::uint32_t seed = 0;
    ReplayRules rules;
    // lastLevelUp minus the game's start time: a new game does not reset
    // the level clock, so the first level may come early.
    ClockMs levelUpOffset = 0;
    bool startPaused = false;
    // The score the game ended with; -1 while it is still being played.
    std::int32_t score = -1;
    std::vector<ReplayTick> ticks;
    std::vector<ControlOp> ops;  // every tick's operations, one after another

    // Recording: an operation is kept for the next tick.
    void addOp(ControlOp op) { ops.push_back(op); }
    void addTick(float frameTime, ClockMs clock);

    // Milliseconds of play from the start to the last tick.
    ClockMs duration() const { return ticks.empty() ? 0 : ticks.back().clock; }

  private:
    std::size_t opsInTicks_ = 0;
};

}  // namespace mossbrick
