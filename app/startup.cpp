#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tooltip.H>

#include "app/controls_host_impl.h"
#include "app/game_host_impl.h"
#include "app/game_view.h"
#include "app/main_window_actions_impl.h"
#include "app/quit_game.h"
#include "app/settings_renderer_impl.h"
#include "app/startup.h"
#include "archive/picture_prefetch.h"
#include "archive/resource_archive.h"
#include "audio/sdl_functions.h"
#include "common/frame_stats.h"
#include "common/log.h"
#include "common/quit_request.h"
#include "common/random.h"
#include "common/translation.h"
#include "common/user_files.h"
#include "options/options_file.h"
#include "options/player_settings.h"
#include "render/geometry/palette.h"
#include "render/textures/skybox.h"
#include "render/textures/texture_set.h"
#include "ui/game_window.h"
#include "ui/keyboard_focus.h"
#include "ui/loading_bars.h"
#include "ui/main_window.h"
#include "ui/options_tree.h"
#include "ui/settings_renderer.h"
#include "ui/speed_dialog.h"
#include "ui/splash_window.h"
#include "ui/widget_image.h"
#include "ui/window_place.h"
#include "ui/x_key_names.h"

namespace mossbrick {

GameView* gameView = nullptr;
PlayerSettings playerSettings;
IniDocument playerSettingsDocument;

namespace {

constexpr const char* kWindowClass = "mossbrick";
constexpr const char* kSplashPicture = "data/mossbrick_splashscreen.jpg";

// The progress bars of the game window and the splash, for every loader.
LoadingBars loadingBars;
// Where the game's and the view's window requests go.
GameHostImpl gameHost;
// Where the main window's and the options window's requests go.
MainWindowActionsImpl mainWindowActions(gameView);
// Where the options window's changes to the renderer go.
SettingsRendererImpl settingsRendererImpl(gameView);
// Where the options window's controls branch goes.
ControlsHostImpl controlsHost(gameView);

// Before the first window (the speed question, the splash): every window
// carries the game's class, which the desktop entry names, so docks and task
// bars group them under the game's own entry, and the game's icon.
void nameEveryWindow() {
    Fl_Window::default_xclass(kWindowClass);
    if (!resourceArchive) return;
    const std::unique_ptr<Fl_RGB_Image> icon(
        loadWidgetImage(*resourceArchive, "data/mossbrick_icon_48.png"));
    // The toolkit keeps a copy.
    if (icon) Fl_Window::default_icon(icon.get());
}

// The splash shows while the game loads, unless the snail preset is chosen.
bool splashWanted() {
    return resourceArchive && options.init_mode > 0;
}

void showSplashScreen() {
    splashWindow = buildSplashWindow(loadingBars);
    setSplashPicture(*splashWindow, loadWidgetImage(*resourceArchive, kSplashPicture));
    showSplash(*splashWindow);
    Fl::check();
}

// The splash's picture and the textures of the first frame are decoded on
// worker threads while the windows are built; the splash and the first
// frame only take them. Reading the lists here stays silent: a broken one
// is reported when the frame loads it.
void prefetchFirstFramePictures() {
    if (!resourceArchive) return;
    std::vector<PictureRequest> pictures;
    if (splashWanted()) pictures.push_back({kSplashPicture});
    if (options.textured_blocks) {
        ThreadLogSilence quiet;
        for (PictureRequest& texture : texturePictures(*resourceArchive))
            pictures.push_back(std::move(texture));
        if (options.draw_skybox)
            for (std::string& face : skyboxPicturePaths(*resourceArchive, kSkyboxDescription))
                pictures.push_back({std::move(face), options.enable_mipmapping});
    }
    if (!pictures.empty()) startPicturePrefetch(*resourceArchive, std::move(pictures));
}

// SDL's audio starts on a thread of its own while the splash is up: opening
// SDL and its mixer (some seventy libraries with theirs) and starting the
// audio take milliseconds that the windows need not wait for.
struct AudioStart {
    const SdlFunctions* sdl = nullptr;  // null: the libraries are missing
    bool started = false;
    std::string error;  // why not
};
std::future<AudioStart> audioStart;

void beginAudio() {
    audioStart = std::async(std::launch::async, [] {
        AudioStart audio;
        audio.sdl = sdlFunctions(&audio.error);
        if (!audio.sdl) return audio;
        // The game never reads SDL's event queue, so SDL must not take
        // over SIGINT and SIGTERM: our own handler turns them into the
        // quit routine.
        audio.sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        audio.started = audio.sdl->Init(SDL_INIT_AUDIO) >= 0;
        if (!audio.started) audio.error = audio.sdl->GetError();  // the thread's own
        return audio;
    });
}

// Where the audio has always been started: a failure ends the game before
// its user interface exists. Without the libraries it runs silently.
const SdlFunctions* finishAudio() {
    AudioStart audio = audioStart.get();
    if (!audio.sdl) {
        logError("\nno sound and no gamepads: " + audio.error);
        return nullptr;
    }
    if (!audio.started) {
        logError("Couldn't initialize SDL: " + audio.error + "\n");
        std::exit(2);
    }
    std::atexit([] { sdlFunctions()->Quit(); });
    return audio.sdl;
}

// The toolkit reads the font configuration (some forty files and the font
// caches) when it draws its first text, the splash's. Read on a thread of
// its own from the start, it is ready by then.
std::future<void> fontConfiguration;

void readFontConfigurationAhead() {
    fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
}

void selectScheme() {
    if (options.plastic_scheme == 0) Fl::scheme("none");
    if (options.plastic_scheme == 1) Fl::scheme("plastic");
}

// Shows help page `page` (a name inside the help folder) and returns true,
// or returns false when no copy of it exists and `last` is false. The
// working folder's page wins (a player's or a translator's own); then the
// copy in this very program's archive, which fits the program wherever it
// was started from; then an installed copy.
bool showHelpPage(const std::string& programFile, const std::string& page, bool last) {
    const std::filesystem::path helpPage = findHelpPage(programFile, page);
    const std::string archivePage = "data/help/" + page;
    std::string archivedHelp;
    if (helpPage != archivePage && resourceArchive &&
        resourceArchive->readFile(archivePage, archivedHelp)) {
        logConsole("\nhelp page: " + archivePage + " in the data archive");
        loadStartPages(*mainWindow, "");
        showHelpText(*mainWindow, archivedHelp);
        return true;
    }
    if (helpPage.empty() && !last) return false;
    logConsole("\nhelp page: " +
               (helpPage.empty() ? std::string("none found") : helpPage.string()));
    loadStartPages(*mainWindow, helpPage.string().c_str());
    return true;
}

// The main window (hidden) with its thumbnails, the options tree filled from
// the options record, and the three HTML views that exist already.
void buildMainUserInterface(const std::string& programFile) {
    setSettingsRenderer(&settingsRendererImpl);
    mainWindow = buildMainWindow(mainWindowActions);
    centreWindow(*mainWindow->window, -1, -1);
    if (resourceArchive) {
        // The images live as long as the program.
        static std::unique_ptr<Fl_RGB_Image> normal, color, puzzle;
        normal.reset(loadWidgetImage(*resourceArchive, "data/tetris_tile_small.jpg"));
        color.reset(loadWidgetImage(*resourceArchive, "data/mossbrick_tile_small.jpg"));
        puzzle.reset(loadWidgetImage(*resourceArchive, "data/complex_tile_small.jpg"));
        setQuickStartThumbnails(*mainWindow, normal.get(), color.get(), puzzle.get());
    }
    setupOptionsTree(*mainWindow->optionsTree);
    buildControlsBranch(*mainWindow->optionsTree, controlsHost);
    // The page in the player's language, if there is one; else English.
    const std::vector<std::string> pages = helpPageNames(catalogueLanguage());
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (showHelpPage(programFile, pages[i], i + 1 == pages.size())) return;
}

void openGameWindow() {
    gameWindow = buildGameWindow(
        loadingBars,
        [](int x, int y, int w, int h) {
            gameView = new GameView(x, y, w, h, "label", resourceArchive, loadingBars, gameHost);
            return gameView;
        },
        quitGame);
    gameWindow->game = &gameView->game();
    gameView->input().setBindings(&playerSettings.bindings);
    gameView->setColourSymbols(&playerSettings.colourSymbols);
    gameWindow->resetCamera = [] {
        gameView->resetCamera();
        gameView->redraw();
    };
    Fl_Double_Window& window = *gameWindow->window;
    // Placed first even when it starts fullscreen: leaving fullscreen comes
    // back to this place.
    centreWindow(window, options.window_width, options.window_height);
    if (options.fullscreen) setGameWindowFullscreen(true);
    syncGameWindowToggles(*gameWindow);

    window.show();
    giveKeyboardTo(*gameView);
    if (splashWindow) showSplash(*splashWindow);
    gameView->redraw();
    Fl::check();
}

void startDemonstration() {
    gameView->setDemonstrating(true);
    // color tetris, medium length, normal tiles, medium width and height
    options.game_style = 1;
    options.pwidth = 1;
    options.game_length = 1;
    options.tile_style = 1;
    options.pheight = 1;
    gameWindow->window->show();
    hideMainWindow();
    gameView->game().newGame();
}

}  // namespace

void startUp(int argc, char** argv) {
    // From here on a logout or Ctrl-C waits for the main loop's next pass.
    installQuitSignals();
    readFontConfigurationAhead();
    seedRand15(static_cast<std::uint32_t>(std::time(nullptr)));

    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    std::string fileName;
    if (!argv0)
        logConsole("\nwarning: cannot determine my own filename.");
    else
        fileName = ownExecutablePath(argv0);
    logConsole("\nstartup of " + fileName);
    // Before the first window: the speed dialog may already ask the player.
    startTranslations(ownExecutablePath(argv0));

    // There is no crash-reporting library on this platform.
    consoleLog() << "Auto-Debugger not loaded!!!\n" << std::flush;

    if (fileName.empty()) fileName = "mossbrick";
    // Without a first argument the archive is read from /proc/self/exe.
    resourceArchive =
        new ResourceArchive(argv0 ? argv0 : fileName.c_str(), ownExecutablePath(argv0));
    nameEveryWindow();

    loadOptions(options, [] { return chooseSpeed(resourceArchive); });
    // The bindings read and shown with X's key names.
    useXKeyNames();
    loadPlayerSettings(playerSettings, playerSettingsDocument);
    rebuildPalette(ColourPalette::kStartSaturation, playerSettings.palette);

    prefetchFirstFramePictures();
    beginAudio();
    if (splashWanted()) showSplashScreen();
    const SdlFunctions* sdl = finishAudio();

    logConsole("\ntrying to initialize opengl and the user interface.");
    selectScheme();
    Fl_Tooltip::delay(0.1f);
    openGameWindow();
    // The first frame is on the screen. The main window stays hidden at
    // start-up, so it is built now (the game window's requests wait for
    // it), and the mixer and the sounds, before the demonstration's first
    // sounds, and the gamepads.
    buildMainUserInterface(fileName);
    gameView->startSound(sdl);
    startDemonstration();

    // The splash went from over the game window: the pointer's crossing
    // into it took the toolkit's focus away from the view.
    destroySplashWindow(splashWindow);
    giveKeyboardTo(*gameView);
    triangleCount = 0;
}

}  // namespace mossbrick
