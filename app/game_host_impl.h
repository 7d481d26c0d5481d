// The window requests of the game and its view, carried out on the
// program's windows: the game window and the main and options windows of
// ui/, and the highscore entry dialog.
#pragma once

#include "game/game.h"

namespace mossbrick {

class GameHostImpl final : public GameHost {
  public:
    void showGameWindow() override;
    void hideMainWindow() override;
    void showMainWindow() override;
    void showOptions() override;
    void leaveFullscreen() override;
    void enterHighscore(int score, HighscoreTable& table) override;
    void reloadHighscorePage() override;
};

}  // namespace mossbrick
