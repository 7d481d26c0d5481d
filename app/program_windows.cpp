#include "app/program_windows.h"

#include <string>

#include "common/log.h"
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

void ProgramWindows::enterHighscore(int score) {
    // PLACEHOLDER until the highscore dialog exists: the entry is only logged.
    logConsole("\nhighscore entry not available yet; final score " + std::to_string(score));
}

void ProgramWindows::reloadHighscorePage() {
    // PLACEHOLDER: the main window's highscore view does not exist yet.
}

}  // namespace mossbrick
