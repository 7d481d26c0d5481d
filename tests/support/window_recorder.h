#pragma once
// Records the window requests of the game and its view, one line each
// ("show game", "hide main", "show main", "options", "leave fullscreen",
// "highscore <score>", "reload page"), and holds a demonstration flag to
// hand to the game beside it.
#include <string>
#include <vector>

#include "game/game.h"

namespace mossbrick::testing {

class WindowRecorder final : public GameHost {
  public:
    void showGameWindow() override { calls.push_back("show game"); }
    void hideMainWindow() override { calls.push_back("hide main"); }
    void showMainWindow() override { calls.push_back("show main"); }
    void showOptions() override { calls.push_back("options"); }
    void leaveFullscreen() override { calls.push_back("leave fullscreen"); }
    void enterHighscore(int score, HighscoreTable& table) override {
        calls.push_back("highscore " + std::to_string(score));
        tableSeen = &table;
    }
    void reloadHighscorePage() override { calls.push_back("reload page"); }

    std::vector<std::string> calls;
    bool demo = false;
    const HighscoreTable* tableSeen = nullptr;  // the table of the last entry
};

}  // namespace mossbrick::testing
