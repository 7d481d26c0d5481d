/*
 * Replays a recorded game by driving the live Game through its normal controls and step(). The
 * constructor swaps the recorded rules into the options and starts the game from its seed;
 * playTick then feeds each tick its operations, frame time and clock, while playDue decides how
 * many ticks are due. Two cursors advance together, one over ticks and one over the flat operation
 * list. Rules, frameTime and lastLevelUp are shared process-wide, so the first two are put back
 * after use.
 */
#include "game/replay/replay_playback.h"

#include "common/frame_stats.h"
#include "game/game.h"
#include "game/scoring.h"
#include "options/options.h"

namespace mossbrick {

ReplayPlayback::ReplayPlayback(Game& game, Replay replay)
    : game_(game), replay_(std::move(replay)), watcherRules_(currentRules()) {
    // The watcher's rules were saved in the initializer list, before this overwrites them. The new
    // game must start after it, to run under the recorded rules.
    applyRules(replay_.rules);
    game_.newGameFromSeed(replay_.seed);
    // A new game does not reset lastLevelUp, so it is set by hand; an offset of -5000 puts the
    // last level-up five seconds before the start.
    lastLevelUp = game_.startTime + replay_.levelUpOffset;
    game_.paused = replay_.startPaused;
}

ReplayPlayback::~ReplayPlayback() {
    const ReplayRules now = currentRules();
    ReplayRules back = watcherRules_;
    // A rule changed while the replay played (a game of another variant
    // started from the menu) keeps its new value.
    auto keep = [](auto& restored, auto current, auto recorded) {
        // With 0 before and 2 recorded, a rule still at 2 returns to 0, while one changed to 1
        // stays 1.
        if (current != recorded) restored = current;
    };
    const ReplayRules& recorded = replay_.rules;
    keep(back.game_style, now.game_style, recorded.game_style);
    keep(back.game_length, now.game_length, recorded.game_length);
    keep(back.tile_style, now.tile_style, recorded.tile_style);
    keep(back.pwidth, now.pwidth, recorded.pwidth);
    keep(back.pheight, now.pheight, recorded.pheight);
    keep(back.game_physics, now.game_physics, recorded.game_physics);
    keep(back.motion_smoothness, now.motion_smoothness, recorded.motion_smoothness);
    keep(back.settle_epsilon, now.settle_epsilon, recorded.settle_epsilon);
    keep(back.gravity_constant, now.gravity_constant, recorded.gravity_constant);
    applyRules(back);
}

void ReplayPlayback::apply(ControlOp op) {
    if (op == ControlOp::kPause) {
        game_.paused = !game_.paused;
        return;
    }
    Playfield* field = game_.playfield.get();
    if (!field) return;
    switch (op) {
        case ControlOp::kLeft:
            field->moveLeft();
            break;
        case ControlOp::kRight:
            field->moveRight();
            break;
        case ControlOp::kTurnRight:
            field->rotate(+1);
            break;
        case ControlOp::kTurnLeft:
            field->rotate(-1);
            break;
        case ControlOp::kDown:
            field->moveDown();
            break;
        case ControlOp::kDrop:
            field->toggleDrop();
            break;
        case ControlOp::kPause:
            break;
    }
}

bool ReplayPlayback::playTick() {
    // Without a playfield the tick is not consumed.
    if (!ticksLeft() || !game_.playfield) return false;
    const ReplayTick& tick = replay_.ticks[nextTick_++];
    for (std::uint32_t i = 0; i < tick.ops && nextOp_ < replay_.ops.size(); ++i)
        apply(replay_.ops[nextOp_++]);
    const float liveFrameTime = frameTime;
    frameTime = tick.frameTime;
    {
        const ClockLatch latch(game_.startTime + tick.clock);
        game_.step();
    }
    frameTime = liveFrameTime;
    return true;
}

void ReplayPlayback::playDue(ClockMs elapsed) {
    if (!ticksLeft()) {
        if (game_.playfield && !finished) game_.step();
        return;
    }
    for (int i = 0; i < kMaxTicksPerPass && ticksLeft() && !finished; ++i) {
        // With ticks at 16, 33 and 50 and `elapsed` at 40, the first two play and the third waits
        // for a later pass.
        if (replay_.ticks[nextTick_].clock > elapsed) break;
        playTick();
    }
}

}  // namespace mossbrick
