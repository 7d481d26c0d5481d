#include "app/program_windows.h"

#include "app/game_view.h"
#include "app/shell.h"
#include "highscore/highscore_dialog.h"
#include "ui/game_window.h"

namespace mossbrick {

void ProgramWindows::showGameWindow() {
    mossbrick::showGameWindow();
}

void ProgramWindows::hideMainWindow() {
    mossbrick::hideMainWindow();
}

void ProgramWindows::showMainWindow() {
    mossbrick::showMainWindow();
}

void ProgramWindows::showOptions() {
    showOptionsWindow();
}

void ProgramWindows::leaveFullscreen() {
    leaveFullscreenToWorkArea();
}

void ProgramWindows::enterHighscore(int score, HighscoreTable& table) {
    mossbrick::enterHighscore(score, table);
}

void ProgramWindows::reloadHighscorePage() {
    // PLACEHOLDER until start-up builds the main window and this shows its
    // last game's page: the game window goes on with a new demonstration.
    if (gameView) gameView->demo_after_highscore_entry = true;
}

}  // namespace mossbrick
