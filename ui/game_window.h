// The window the game is played in: the menu bar, the game view and a strip
// of small controls along the bottom (pause, sound, visualfx, music, options,
// quit and the loading progress bar). Its title is the status text.
//
// The window knows the game view only as a toolkit window that the program
// builds into it, and the running game through the pointer it is handed; the
// controls reach both through their user data.
#pragma once

#include <functional>

class Fl_Double_Window;
class Fl_Menu_Bar;
class Fl_Progress;
class Fl_Light_Button;
class Fl_Button;
class Fl_Window;

namespace mossbrick {

class Game;
class LoadingBars;
struct MainWindow;

struct GameWindow {
    Fl_Double_Window* window = nullptr;
    Fl_Progress* progress = nullptr;
    Fl_Light_Button* pause = nullptr;
    Fl_Light_Button* sound = nullptr;
    Fl_Light_Button* music = nullptr;
    Fl_Window* view = nullptr;  // the game view; null once the program has deleted it
    Fl_Light_Button* visualfx = nullptr;
    Fl_Menu_Bar* menu = nullptr;
    Fl_Button* options = nullptr;
    Fl_Button* quit = nullptr;
    LoadingBars* bars = nullptr;  // where the progress bar is registered
    // What the controls act on, handed in by the program: the running game
    // (the pause button and the quick starts; null: they do nothing) and
    // the quit routine of "quit".
    Game* game = nullptr;
    std::function<void()> quitGame;
    // "reset camera": puts the view's camera back (set by the program).
    std::function<void()> resetCamera;
    // Where and how large the window was before it went fullscreen, in
    // screen pixels; given back when it leaves fullscreen.
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed;
};

// Builds the view of the game at (x, y, w, h) as a child of the window.
using GameViewMaker = std::function<Fl_Window*(int x, int y, int w, int h)>;

// Builds the window with its widgets, the game view made by `makeView` in
// its place among them; does not show it. Its progress bar follows `bars`
// until the window is destroyed; "quit" runs `quitGame`. The caller owns
// the result (destroyGameWindow releases it) and sets `game` once the view
// holds one.
GameWindow* buildGameWindow(LoadingBars& bars, const GameViewMaker& makeView,
                            std::function<void()> quitGame);
// Deletes the window (the game view with it, unless already deleted).
void destroyGameWindow(GameWindow* gameWindow);

// Set by start-up once the window is built; null before and after.
extern GameWindow* gameWindow;

// The main window with the options window (ui/main_window.h); null until
// start-up has built it, and then the actions below show and hide them.
extern MainWindow* mainWindow;

// Copies the toggles from the options record: sound, music, visualfx and the
// check mark of "fullscreen".
void syncGameWindowToggles(GameWindow& gameWindow);

// Lights the "pause" button when the game is paused (the 'p' key pauses
// too, and the button should say so).
void showPauseState(bool paused);

// The fullscreen switch: on makes the game window fullscreen, off gives it
// its frame back where and as large as it was before. A window that started
// fullscreen was before where start-up placed it.
void setGameWindowFullscreen(bool on);
// Escape in fullscreen: back to the window it was before, as the switch
// does, and the switch's check mark cleared.
void leaveFullscreenToWorkArea();
// The window's size to keep for the next start: while fullscreen, the size
// it had before.
void gameWindowSizeToKeep(int& width, int& height);

// Moves the game window to the left of the work area (unless fullscreen) and
// shows the options window to its right.
void showOptionsWindow();

// Show the game window, show or hide the main window (as it was left: the
// menu's "custom game" and "show highscores" choose its page themselves);
// nothing for a window that does not exist.
void showGameWindow();
void showMainWindow();
void hideMainWindow();

}  // namespace mossbrick
