/*
 * Runs a demonstration game in a plain loop and returns its figures. playDemoGame() puts the
 * settings into the global options, frame time and random seed, then ticks the game and advances a
 * manual clock by one frame each time. The host ends the loop: the restart after a finished game
 * calls showGameWindow(), which copies the figures before the old playfield is replaced.
 */
#include "game/headless_driver.h"

#include "common/clock.h"
#include "common/frame_stats.h"
#include "common/random.h"
#include "game/game.h"
#include "game/scoring.h"
#include "options/options.h"

namespace mossbrick {
namespace {

// A host without windows that notices when the demonstration restarts and
// keeps the figures of the game that just ended.
class DriverHost : public NoWindows {
  public:
    // Holds a reference to the caller's pointer, because the host must exist before the game it
    // will watch.
    explicit DriverHost(const Game*& game) : game_(game) {}

    void showGameWindow() override {
        if (game_ && game_->playfield) {
            const Playfield& field = *game_->playfield;
            result.tilesSpawned = field.stats.tilesSpawned;
            result.rowsDeleted = field.stats.rowsDeleted;
            result.colorLinesDeleted = field.stats.colorLinesDeleted;
            result.largestCombo = field.stats.largestCombo;
            result.finalScore = field.score;
            result.finalLevel = field.level;
            result.finished = true;
        }
    }

    DemoGameResult result;

  private:
    const Game*& game_;
};

}  // namespace

DemoGameResult playDemoGame(const DemoGameSettings& settings, Presentation* view) {
    const Options savedOptions = options;
    const float savedFrameTime = frameTime;
    const ClockMs savedLevelUp = lastLevelUp;

    options.game_style = settings.game_style;
    options.game_length = settings.game_length;
    options.tile_style = settings.tile_style;
    options.pwidth = settings.pwidth;
    options.pheight = settings.pheight;
    frameTime = settings.frameTime;
    seedRand15(settings.seed);

    DemoGameResult result;
    {
        ManualClock clock(0);
        lastLevelUp = 0;
        SilentPresentation silent;
        const Game* watched = nullptr;
        DriverHost host(watched);
        bool demo = true;
        Game game(view ? *view : silent, host, demo);
        game.startGame(true);
        // Null until here, so the first showGameWindow() call is ignored.
        watched = &game;

        const double millisecondsPerTick = settings.frameTime * 1000.0;
        long ticks = 0;
        while (ticks < settings.tickCap && !host.result.finished) {
            game.tick();
            clock.advance(millisecondsPerTick);
            ++ticks;
        }
        // If the tick cap ended the loop, nothing was copied: the figures stay 0 and finished
        // stays false, but ticks is still set.
        result = host.result;
        result.ticks = ticks;
    }

    options = savedOptions;
    frameTime = savedFrameTime;
    lastLevelUp = savedLevelUp;
    return result;
}

}  // namespace mossbrick
