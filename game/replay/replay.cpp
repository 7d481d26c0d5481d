/*
 * Copies the rules between the options record and a replay, and files the recorded operations
 * under their ticks.
 */
#include "game/replay/replay.h"

#include "options/options.h"

namespace mossbrick {

ReplayRules currentRules() {
    ReplayRules rules;
    rules.game_style = options.game_style;
    rules.game_length = options.game_length;
    rules.tile_style = options.tile_style;
    rules.pwidth = options.pwidth;
    rules.pheight = options.pheight;
    rules.game_physics = options.game_physics;
    rules.motion_smoothness = options.motion_smoothness;
    rules.settle_epsilon = options.settle_epsilon;
    rules.gravity_constant = options.gravity_constant;
    return rules;
}

// Has to name the same nine fields as currentRules: one left out here would keep the value of the
// running program when a replay is played.
void applyRules(const ReplayRules& rules) {
    options.game_style = rules.game_style;
    options.game_length = rules.game_length;
    options.tile_style = rules.tile_style;
    options.pwidth = rules.pwidth;
    options.pheight = rules.pheight;
    options.game_physics = rules.game_physics;
    options.motion_smoothness = rules.motion_smoothness;
    options.settle_epsilon = rules.settle_epsilon;
    options.gravity_constant = rules.gravity_constant;
}

void Replay::addTick(float frameTime, ClockMs clock) {
    // Counts just the operations added since the previous tick: with 5 already assigned and 7 in
    // the list, this tick gets 2.
    ticks.push_back({frameTime, clock, static_cast<std::uint32_t>(ops.size() - opsInTicks_)});
    opsInTicks_ = ops.size();
}

}  // namespace mossbrick
