#include "app/quit_game.h"

#include <cstdlib>

#include <FL/Fl_Double_Window.H>

#include "app/game_view.h"
#include "app/startup.h"
#include "archive/resource_archive.h"
#include "common/log.h"
#include "highscore_ui/background_uploads.h"
#include "options/options.h"
#include "ui/game_window.h"
#include "ui/main_window.h"
#include "ui/settings_renderer.h"

namespace mossbrick {

void quitGame() {
    // Nothing waits for a score server: the entry was saved before it went.
    scoreUploads().stopAll(clockMs());
    gameWindowSizeToKeep(options.window_width, options.window_height);
    // The main window, with the options window, is released first.
    setSettingsRenderer(nullptr);
    destroyMainWindow(mainWindow);
    mainWindow = nullptr;
    // The view goes before its window: game, sound and effects with it.
    delete gameView;
    gameView = nullptr;
    if (gameWindow) gameWindow->view = nullptr;
    destroyGameWindow(gameWindow);
    delete resourceArchive;
    resourceArchive = nullptr;
    logConsole("\nmossbrick closed normally.");
    // Process exit shuts audio down and saves the options.
    std::exit(0);
}

}  // namespace mossbrick
