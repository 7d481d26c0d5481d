// The window the game is played in: the menu bar, the game view and a strip
// of small controls along the bottom (pause, sound, visualfx, music, options,
// quit and the loading progress bar). Its title is the status text.
#pragma once

class Fl_Double_Window;
class Fl_Menu_Bar;
class Fl_Progress;
class Fl_Light_Button;
class Fl_Button;
class Fl_Window;

namespace mossbrick {

class GameView;
class LoadingBars;
class ResourceArchive;
class WindowActions;

struct GameWindow {
    Fl_Double_Window* window = nullptr;
    Fl_Progress* progress = nullptr;
    Fl_Light_Button* pause = nullptr;
    Fl_Light_Button* sound = nullptr;
    Fl_Light_Button* music = nullptr;
    GameView* view = nullptr;
    Fl_Light_Button* visualfx = nullptr;
    Fl_Menu_Bar* menu = nullptr;
    Fl_Button* options = nullptr;
    Fl_Button* quit = nullptr;
    LoadingBars* bars = nullptr;  // where the progress bar is registered
};

// Builds the window with its widgets and the game view (which loads from
// `archive`); does not show it. Its progress bar follows `bars` until the
// window is destroyed. The caller owns the result (destroyGameWindow
// releases it).
GameWindow* buildGameWindow(const ResourceArchive* archive, LoadingBars& bars);
// Deletes the window (the game view with it, unless already deleted).
void destroyGameWindow(GameWindow* gameWindow);

// Set by start-up once the window is built; null before and after.
extern GameWindow* gameWindow;

// Windows of the main user interface that are built elsewhere; null until
// they exist, and then the actions below show and hide them.
extern Fl_Window* mainWindow;
extern Fl_Window* optionsWindow;

// Copies the toggles from the options record: sound, music, visualfx and the
// check mark of "fullscreen".
void syncGameWindowToggles(GameWindow& gameWindow);

// Lights the "pause" button when the game is paused (the 'p' key pauses
// too, and the button should say so).
void showPauseState(bool paused);

// The fullscreen switch: on makes the game window fullscreen, off gives it
// its normal frame back at 513 x 553, centred in the work area.
void setGameWindowFullscreen(bool on);
// Escape in fullscreen: an ordinary window filling the work area less 10
// pixels on every side.
void leaveFullscreenToWorkArea();

// Moves the game window to the left of the work area (unless fullscreen) and
// shows the options window to its right.
void showOptionsWindow();

// The view's window requests, carried out on the windows above.
WindowActions& shellWindowActions();

}  // namespace mossbrick
