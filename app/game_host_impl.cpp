#include "app/game_host_impl.h"

#include "highscore_ui/highscore_dialog.h"
#include "ui/game_window.h"
#include "ui/main_window.h"

namespace mossbrick {

void GameHostImpl::showGameWindow() {
    mossbrick::showGameWindow();
}

void GameHostImpl::hideMainWindow() {
    mossbrick::hideMainWindow();
}

void GameHostImpl::showMainWindow() {
    mossbrick::showMainWindow();
}

void GameHostImpl::showOptions() {
    showOptionsWindow();
}

void GameHostImpl::leaveFullscreen() {
    leaveFullscreenToWorkArea();
}

void GameHostImpl::enterHighscore(int score, HighscoreTable& table) {
    mossbrick::enterHighscore(score, table);
}

// After a player's game: the main window on its quick page, which shows
// the list of the variant just played.
void GameHostImpl::reloadHighscorePage() {
    if (mainWindow) showLastGamePage(*mainWindow);
}

}  // namespace mossbrick
