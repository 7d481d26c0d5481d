/*
 * Runs one game at a time: a player's, the demonstration's or a watched replay. startGame sets the
 * mode and newGame builds the field; tick then drives step until the field is over and finishGame
 * ends it. A player's game is recorded with its seed and ticks, and saved around the highscore
 * dialog. While playback_ exists, tick feeds the replay instead, and its end leads through
 * stopWatching to a demonstration.
 */
#include "game/game.h"

#include "common/frame_stats.h"
#include "common/log.h"
#include "common/random.h"
#include "game/key_codes.h"
#include "game/replay/replay_file.h"
#include "game/replay/replay_playback.h"
#include "game/scoring.h"
#include "highscore/highscore_file.h"
#include "highscore/replay_names.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {

Game::Game(Presentation& view, GameHost& host, bool& demo)
    : view_(view), host_(host), demo_(demo) {}

Game::Game(Presentation& view, GameHost& host, bool& demo,
           const std::filesystem::path& highscoreFile, LoadingProgress& loading)
    : replayFolder(highscoreFile.parent_path() / kReplayFolder),
      highscores(highscoreFile),
      view_(view),
      host_(host),
      demo_(demo) {
    loadHighscores(highscores, loading);
}

Game::~Game() {
    // A watched replay puts the watcher's rules back first.
    playback_.reset();
    playfield.reset();
    logConsole("\ngame free'd.");
}

void Game::newGame() {
    if (demo_) {
        playfield.reset();
        playfield = std::make_unique<Playfield>(variantTables.height(options.pheight),
                                                variantTables.width(options.pwidth), view_, &demo_);
        startTime = clockMs();
        return;
    }
    // Thirty bits from the generator seeded at start-up.
    const auto seed =
        static_cast<std::uint32_t>(rand15()) << 15 | static_cast<std::uint32_t>(rand15());
    // The recording takes the rules and the pause state before the game begins and is attached
    // once the field stands, so nothing from the field's construction enters it.
    auto recording = std::make_unique<Replay>();
    recording->seed = seed;
    recording->rules = currentRules();
    recording->startPaused = paused;
    newGameFromSeed(seed);
    recording->levelUpOffset = lastLevelUp - startTime;
    recording_ = std::move(recording);
    playfield->recording = recording_.get();
}

void Game::newGameFromSeed(std::uint32_t seed) {
    playfield.reset();
    // Seeded before the field is built, so any draw its construction makes follows from the seed
    // too.
    seedRand15(seed);
    playfield = std::make_unique<Playfield>(variantTables.height(options.pheight),
                                            variantTables.width(options.pwidth), view_, &demo_);
    startTime = clockMs();
}

void Game::tick() {
    if (!playfield) return;
    if (playback_) {
        playback_->playDue(clockMs() - watchStart_);
        // Ended here, after playDue has returned: stopWatching destroys the playback, so
        // finishGame only sets its flag.
        if (playback_->finished) stopWatching();
        return;
    }
    const ClockMs now = clockMs();
    const ClockLatch latch(now);
    if (playfield->recording && !demo_) playfield->recording->addTick(frameTime, now - startTime);
    step();
}

void Game::step() {
    if (!playfield) return;
    if (!playfield->gameOver) {
        // The computer player acts even while paused.
        if (demo_) player.act(*playfield);
        if (!paused) playfield->step();
        return;
    }
    // A lost game can spend many ticks here: first while gameOverStep returns true, then while
    // particles are left.
    if (playfield->gameOverStep()) return;
    if (view_.hasParticles()) return;  // let the last explosions play out
    finishGame();
}

void Game::finishGame() {
    if (playback_) {
        playback_->finished = true;
        return;
    }
    if (demo_) {
        startGame(true);
        return;
    }
    // A player's game is scored once; then the field is gone. Its replay
    // carries the score before the dialog sees it (the upload sends both).
    if (playfield->recording) {
        playfield->recording->score = playfield->score;
        // Detached so that the field adds nothing more while the dialog is open.
        playfield->recording = nullptr;
    }
    saveReplay(nullptr);
    // The entry's replay is on disk before the dialog writes the page that
    // links it and uploads it.
    highscores.onAdded = [this](const HighscoreEntry& entry) { saveReplay(&entry); };
    host_.enterHighscore(playfield->score, highscores);
    // Cleared once the dialog returns, so an entry added later does not write this game's replay.
    highscores.onAdded = nullptr;
    host_.showMainWindow();
    host_.reloadHighscorePage();
    // Last, because the dialog needs the score. Without a field, tick, step and handleKey do
    // nothing.
    playfield.reset();
}

void Game::saveReplay(const HighscoreEntry* entry) {
    if (!recording_ || replayFolder.empty()) return;
    // A folder that cannot be made shows as a failed write below.
    std::error_code error;
    std::filesystem::create_directories(replayFolder, error);
    // The last game is kept to be watched whether or not it made an entry.
    const std::filesystem::path file =
        replayFolder / (entry ? std::filesystem::path(replayFileName(*entry)) : kLastGameReplay);
    if (!writeReplayFile(file, *recording_)) {
        logError("\nthe replay could not be saved to " + file.string());
    } else if (entry) {
        logConsole("\n replay saved to " + file.string());
    }
}

void Game::watch(Replay replay) {
    // Dropped before the new one is built: a playback puts the rules back when it goes, and a late
    // restore would undo those of the new replay.
    playback_.reset();
    demo_ = false;
    host_.showGameWindow();
    host_.hideMainWindow();
    playback_ = std::make_unique<ReplayPlayback>(*this, std::move(replay));
    watchStart_ = clockMs();
}

void Game::stopWatching() {
    if (!playback_) return;
    const int recorded = playback_->replay().score;
    const int reached = playfield ? playfield->score : -1;
    logConsole("\nreplay ended: score " + std::to_string(reached) + ", recorded " +
               std::to_string(recorded));
    playback_.reset();
    // A replay can contain a pause, which would otherwise carry over to the demonstration.
    paused = false;
    startGame(true);
}

bool Game::handleKey(int key) {
    if (!playfield || playback_) return false;
    if (!paused) {
        switch (key) {
            case keys::kSpace:
                playfield->toggleDrop();
                return true;
            case keys::kLeft:
                playfield->moveLeft();
                return true;
            case keys::kRight:
                playfield->moveRight();
                return true;
            case keys::kUp:
                playfield->rotate(+1);
                return true;
            case keys::kDown:
                playfield->moveDown();
                return true;
            default:
                break;
        }
    }
    // Outside the switch, so that P and Escape also work while paused; the movement keys then
    // return false.
    if (key == 'p' || key == 'P') {
        if (playfield->recording) playfield->recording->addOp(ControlOp::kPause);
        paused = !paused;
        return true;
    }
    if (key == keys::kEscape) {
        host_.showMainWindow();
        return true;
    }
    return false;
}

void Game::startGame(bool demo) {
    // A start command ends a watched replay (its rules go back first).
    playback_.reset();
    demo_ = demo;
    host_.showGameWindow();
    host_.hideMainWindow();
    // Reads demo_, the field size and the rules, so it must come after the steps above.
    newGame();
}

}  // namespace mossbrick
