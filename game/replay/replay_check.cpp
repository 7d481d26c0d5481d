/*
 * Plays a recorded game in a silent or given view and reports how it ended. The game works on
 * global options, frame time and level clock, so these are saved first and put back after the game
 * has gone. The loop stops at the end of the game, at the tick bound, at the time budget or when
 * the playback has no tick to give.
 */
#include "game/replay/replay_check.h"

#include "common/frame_stats.h"
#include "game/game.h"
#include "game/replay/replay_playback.h"
#include "game/scoring.h"
#include "options/options.h"

namespace mossbrick {

ReplayOutcome replayHeadless(const Replay& replay, long tickBound,
                             const std::function<void(const Playfield&)>& afterTick,
                             Presentation* view, std::chrono::milliseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    const Options savedOptions = options;
    const float savedFrameTime = frameTime;
    const ClockMs savedLevelUp = lastLevelUp;

    ReplayOutcome outcome;
    {
        // The inner scope destroys playback and game before the globals are restored; the view,
        // host and flag are declared first because the game refers to them.
        SilentPresentation silent;
        NoWindows host;
        bool demo = false;
        Game game(view ? *view : silent, host, demo);
        ReplayPlayback playback(game, replay);
        const ReplayRules& r = replay.rules;
        outcome.variant = {r.game_style, r.game_length, r.tile_style, r.pwidth, r.pheight};
        // The score is settled once the game is over; the demolition after
        // it changes nothing that counts.
        while (!game.playfield->gameOver) {
            // The clock is asked only now and then: it costs more than a tick.
            const bool overBudget = budget.count() > 0 && outcome.ticks % 1024 == 1023 &&
                                    std::chrono::steady_clock::now() > deadline;
            // Tested before the tick, so no more than tickBound are played. The clock is first
            // read after 1023 ticks, then every 1024.
            if (outcome.ticks >= tickBound || overBudget) {
                outcome.boundHit = true;
                break;
            }
            // Stopping here leaves boundHit false, and ended is false too unless the field is
            // already over.
            if (!playback.playTick()) break;
            ++outcome.ticks;
            if (afterTick) afterTick(*game.playfield);
        }
        outcome.ended = game.playfield->gameOver;
        outcome.score = game.playfield->score;
    }

    options = savedOptions;
    frameTime = savedFrameTime;
    lastLevelUp = savedLevelUp;
    return outcome;
}

}  // namespace mossbrick
