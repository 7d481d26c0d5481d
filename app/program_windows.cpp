#include "app/program_windows.h"

#include "highscore_ui/highscore_dialog.h"
#include "ui/game_window.h"
#include "ui/main_window.h"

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

// After a player's game: the main window on its quick page, which shows
// the list of the variant just played.
void ProgramWindows::reloadHighscorePage() {
    if (mainWindow) showLastGamePage(*mainWindow);
}

}  // namespace mossbrick
