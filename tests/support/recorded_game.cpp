/*
 * Plays one scripted game to its end, or to a step limit, and packs its replay, the encoded replay
 * bytes and a matching highscore entry. Input comes from the step number and time from a manual
 * clock, so style and seed set the course of the game. The globals it changes are saved first and
 * put back last.
 */
#include "tests/support/recorded_game.h"

#include "common/clock.h"
#include "common/frame_stats.h"
#include "common/log.h"
#include "common/random.h"
#include "common/text_buffer.h"
#include "game/game.h"
#include "game/replay/replay_file.h"
#include "game/scoring.h"
#include "options/options.h"

namespace mossbrick::testing {

RecordedGame recordedGame(int style, std::uint32_t seed) {
    const Options savedOptions = options;
    const float savedFrameTime = frameTime;
    const ClockMs savedLevelUp = lastLevelUp;
    RecordedGame recorded;
    {
        LogCapture quiet;
        ManualClock clock(1000);
        SilentPresentation view;
        NoWindows host;
        bool demo = false;
        Game game(view, host, demo);
        options = Options{};
        options.game_style = style;
        seedRand15(seed);
        game.startGame(false);
        for (int t = 0; t < 200000 && !game.playfield->gameOver; ++t) {
            Playfield& field = *game.playfield;
            // Every ninth step moves sideways, one right then two left: t = 0 right, 9 and 18
            // left, 27 right again.
            if (t % 9 == 0) (t / 9 % 3 == 0 ? field.moveRight() : field.moveLeft());
            if (t % 13 == 0) field.rotate(+1);
            if (t % 70 == 0) field.toggleDrop();
            // Runs at t = 0 too, so the first tick never uses the caller's frame time. Steps from
            // 0.010 to 0.016 seconds, then starts over at t = 700.
            if (t % 100 == 0) frameTime = 0.01f + static_cast<float>(t % 700) / 100000.0f;
            game.tick();
            clock.advance(frameTime * 1000);
        }
        recorded.replay = *game.recording();
        recorded.replay.score = game.playfield->score;
        recorded.entry.score = game.playfield->score;
    }
    writeText(recorded.entry.name, "rec");
    recorded.entry.game_style = style;
    // Read before the globals are restored, while options still holds the values the game was
    // played with.
    recorded.entry.game_length = options.game_length;
    recorded.entry.tile_style = options.tile_style;
    recorded.entry.pwidth = options.pwidth;
    recorded.entry.pheight = options.pheight;
    recorded.entry.year = 2027;
    recorded.entry.month = 1;
    recorded.entry.day = 2;
    recorded.file = encodeReplay(recorded.replay);
    options = savedOptions;
    frameTime = savedFrameTime;
    lastLevelUp = savedLevelUp;
    return recorded;
}

}  // namespace mossbrick::testing
