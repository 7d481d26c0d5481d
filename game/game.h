#pragma once
// The running game: one Playfield after another, the computer player of the
// demonstration and the pause flag. The variant lives in the options record
// and is read when a game starts; the demonstration flag lives in the view.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "common/clock.h"
#include "common/loading_progress.h"
#include "game/computer_player.h"
#include "game/playfield.h"
#include "game/presentation.h"
#include "game/replay/replay.h"
#include "highscore/highscore_table.h"

namespace mossbrick {

// What the game and its view ask of the windows around them: the one
// interface of the window requests. The program implements it on its
// windows; tests record the calls.
class GameHost {
  public:
    virtual ~GameHost() = default;
    virtual void showGameWindow() = 0;
    virtual void hideMainWindow() = 0;
    virtual void showMainWindow() = 0;  // Escape, and after a player's game
    // The options window beside the game window ("show options").
    virtual void showOptions() = 0;
    // Escape in fullscreen: back to an ordinary window.
    virtual void leaveFullscreen() = 0;
    // The end-of-game highscore entry: runs its dialog to the end and adds
    // a confirmed entry to `table`.
    virtual void enterHighscore(int score, HighscoreTable& table) = 0;
    // Loads highscore.html into the main window's highscore view.
    virtual void reloadHighscorePage() = 0;
};

// Window requests that go nowhere: a game without windows (benchmarks, the
// headless driver).
class NoWindows : public GameHost {
  public:
    void showGameWindow() override {}
    void hideMainWindow() override {}
    void showMainWindow() override {}
    void showOptions() override {}
    void leaveFullscreen() override {}
    void enterHighscore(int, HighscoreTable&) override {}
    void reloadHighscorePage() override {}
};

class ReplayPlayback;

class Game {
  public:
    // `demo` is the view's demonstration flag; all three outlive the game.
    // The highscores of this game live in memory only (tests, benchmarks).
    Game(Presentation& view, GameHost& host, bool& demo);
    // The program's game: the highscore table is kept in `highscoreFile`,
    // loaded at once (reporting to `loading`) and saved when the game goes.
    Game(Presentation& view, GameHost& host, bool& demo, const std::filesystem::path& highscoreFile,
         LoadingProgress& loading);
    // Logs "\ngame free'd."; then the highscore table saves itself.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts a game with the variant in the options record. A player's game
    // gets a fresh seed of rand15 and is recorded (recording()).
    void newGame();
    // Starts a game from `seed` without recording it: what a replay plays.
    void newGameFromSeed(std::uint32_t seed);
    // One game step per main-loop pass (the view calls it while focused).
    // The clock holds still for the whole tick, so the step sees the one
    // value that the recording keeps.
    void tick();
    // The tick's work without the clock latch, the recording or the
    // watching pace: the step a replay plays with its recorded inputs.
    void step();
    // A key press; returns whether the game used it.
    bool handleKey(int key);
    // The common start action of every start command.
    void startGame(bool demo);

    // ---- Replays ---------------------------------------------------------
    // The replay of the player's game that runs, or of the last one (its
    // score set once it has ended); null before the first.
    const Replay* recording() const { return recording_.get(); }
    // Plays `replay` in place of the demonstration, at the pace it was
    // played; keys are not the game's while it runs. When its end has played
    // out (or at stopWatching) the demonstration starts again.
    void watch(Replay replay);
    bool watching() const { return playback_ != nullptr; }
    void stopWatching();
    // Where a finished game's replay is kept when its entry joins the table
    // (highscore/replay_names.h names it); empty: not kept. The program's
    // game keeps them beside its highscore file.
    std::filesystem::path replayFolder;

    ClockMs startTime = 0;
    ComputerPlayer player;
    bool paused = false;
    HighscoreTable highscores;
    std::unique_ptr<Playfield> playfield;

    Presentation& view() { return view_; }

  private:
    void finishGame();
    void saveReplay(const HighscoreEntry* entry);

    Presentation& view_;
    GameHost& host_;
    bool& demo_;
    std::unique_ptr<Replay> recording_;
    std::unique_ptr<ReplayPlayback> playback_;
    ClockMs watchStart_ = 0;
};

}  // namespace mossbrick
