/*
 * Builds the game window and carries out what its menu and bottom-strip controls ask for.
 * buildGameWindow makes the widgets and gives menu items and buttons the GameWindow as user data;
 * the callbacks then act on the running game, the quit and camera functions or the shared options
 * record. The later functions mostly work on the globals gameWindow and mainWindow instead and
 * leave a null window alone. Building does not set gameWindow, so start-up has to do it before
 * these take effect. setGameWindowFullscreen keeps the windowed frame that gameWindowSizeToKeep
 * reads.
 */
#include "ui/game_window.h"

#include <initializer_list>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Progress.H>
#include <FL/fl_draw.H>

#include "common/translation.h"
#include "game/game.h"
#include "options/options.h"
#include "ui/homepage.h"
#include "ui/label_fit.h"
#include "ui/loading_bars.h"
#include "ui/main_window.h"
#include "ui/quick_start.h"
#include "ui/window_place.h"

namespace mossbrick {

GameWindow* gameWindow = nullptr;
MainWindow* mainWindow = nullptr;

namespace {

// The layout in buildGameWindow counts on this size: the strip at y 538 with height 15 ends at
// 553, and the quit button at x 478 with width 35 ends at 513.
constexpr int kWidth = 513;
constexpr int kHeight = 553;
constexpr int kSmallLabel = 11;
constexpr int kSmallestLabel = 8;
constexpr Fl_Color kBarColour = 229;
constexpr Fl_Color kViewColour = 49;

// Every control carries its game window as user data.
GameWindow& owner(void* data) {
    return *static_cast<GameWindow*>(data);
}

// ---- Menu --------------------------------------------------------------------

void quickStart(void* data, QuickStart start) {
    if (Game* game = owner(data).game) startQuickGame(*game, start);
}

void onStartNormal(Fl_Widget*, void* data) {
    quickStart(data, QuickStart::NormalTetris);
}
void onStartColor(Fl_Widget*, void* data) {
    quickStart(data, QuickStart::ColorTetris);
}
void onStartTintrow(Fl_Widget*, void* data) {
    quickStart(data, QuickStart::Tintrow);
}
void onStartPuzzle(Fl_Widget*, void* data) {
    quickStart(data, QuickStart::Puzzle);
}
// The main window's "new game" / "custom" and "Highscores" tabs are chosen
// there once it exists; until then these only bring it up.
void onCustomGame(Fl_Widget*, void*) {
    if (mainWindow) showCustomGamePage(*mainWindow);
}
void onShowHighscores(Fl_Widget*, void*) {
    if (mainWindow) showHighscoresPage(*mainWindow);
}
// There is no credits page of its own: the main window as it was left.
void onCredits(Fl_Widget*, void*) {
    showMainWindow();
}
void onQuit(Fl_Widget*, void* data) {
    if (owner(data).quitGame) owner(data).quitGame();
}

void onFullscreen(Fl_Widget* w, void*) {
    // The toolkit has already flipped the toggle when the callback runs, so value() is the new
    // state, not the old one.
    const Fl_Menu_Item* item = static_cast<Fl_Menu_Bar*>(w)->mvalue();
    setGameWindowFullscreen(item && item->value() != 0);
}

void onResetCamera(Fl_Widget*, void* data) {
    if (owner(data).resetCamera) owner(data).resetCamera();
}

void onShowOptions(Fl_Widget*, void*) {
    showOptionsWindow();
}
// A browser that cannot be started has no visible effect.
void onHomepage(Fl_Widget*, void*) {
    openInBrowser(kHomepage);
}

// Copied into each menu bar with its game window as every item's user data.
const Fl_Menu_Item menuItems[] = {
    {trNoop("Start"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {trNoop("start normal tetris"), 0, onStartNormal, nullptr, 0, 0, 0, 0, 0},
    {trNoop("start color tetris"), 0, onStartColor, nullptr, 0, 0, 0, 0, 0},
    {trNoop("start tintrow"), 0, onStartTintrow, nullptr, 0, 0, 0, 0, 0},
    {trNoop("puzzle game"), 0, onStartPuzzle, nullptr, 0, 0, 0, 0, 0},
    {trNoop("custom game"), 0, onCustomGame, nullptr, 0, 0, 0, 0, 0},
    {trNoop("quit"), 0, onQuit, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {trNoop("Options"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {trNoop("fullscreen"), 0, onFullscreen, nullptr, FL_MENU_TOGGLE, 0, 0, 0, 0},
    {trNoop("show options"), 0, onShowOptions, nullptr, 0, 0, 0, 0, 0},
    {trNoop("reset camera"), FL_Home, onResetCamera, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {trNoop("Scores"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {trNoop("show highscores"), 0, onShowHighscores, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {trNoop("About"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {trNoop("visit homepage"), 0, onHomepage, nullptr, 0, 0, 0, 0, 0},
    {trNoop("credits / artists"), 0, onCredits, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

Fl_Menu_Item* fullscreenItem() {
    if (!gameWindow) return nullptr;
    // Found by its callback because the labels are translated. The const may be cast away since
    // the menu bar owns a writable copy of the table, made by copy().
    return const_cast<Fl_Menu_Item*>(gameWindow->menu->find_item(onFullscreen));
}

// ---- Buttons -------------------------------------------------------------------

void onPause(Fl_Widget* w, void* data) {
    if (Game* game = owner(data).game)
        game->paused = static_cast<Fl_Light_Button*>(w)->value() != 0;
}
void onSound(Fl_Widget* w, void*) {
    options.play_sound_fx = static_cast<Fl_Light_Button*>(w)->value() != 0;
}
void onMusic(Fl_Widget* w, void*) {
    options.music = static_cast<Fl_Light_Button*>(w)->value() != 0;
}
void onVisualFx(Fl_Widget* w, void*) {
    options.visualfx = static_cast<Fl_Light_Button*>(w)->value() != 0;
}

// Small bottom-strip controls never take the keyboard from the game view.
template <class Button>
Button* smallButton(GameWindow& gw, int x, int w, const char* label, Fl_Callback* callback,
                    bool on) {
    // The toolkit keeps the label pointer rather than a copy, so the text must live as long as the
    // button. The new button joins whichever group is current.
    auto* b = new Button(x, 538, w, 15, label);
    b->labelsize(kSmallLabel);
    b->clear_visible_focus();
    b->callback(callback, &gw);
    if (on) b->value(1);
    return b;
}

// The window system's close button hides the window (the main loop then
// ends). Escape is not a close request here: the game uses it.
void onWindowClose(Fl_Widget* w, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    w->hide();
}

}  // namespace

GameWindow* buildGameWindow(LoadingBars& bars, const GameViewMaker& makeView,
                            std::function<void()> quitGame) {
    auto* gw = new GameWindow;
    gw->bars = &bars;
    gw->quitGame = std::move(quitGame);
    // A new window is the current group until its end(), so widgets created from here on become
    // its children.
    gw->window = new Fl_Double_Window(kWidth, kHeight);
    gw->window->callback(onWindowClose);

    gw->menu = new Fl_Menu_Bar(0, 0, 513, 25);
    gw->menu->copy(menuItems, gw);
    // The copy's labels still point at the English table.
    for (int i = 0; i < gw->menu->size(); ++i) {
        const Fl_Menu_Item& item = gw->menu->menu()[i];
        // Entries without a label close a submenu or the table; giving them a text would break the
        // menu's structure.
        if (item.label()) gw->menu->replace(i, tr(item.label()));
    }

    gw->progress = new Fl_Progress(275, 538, 200, 15, tr(" loading...."));
    gw->progress->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    gw->progress->labelsize(kSmallLabel);
    gw->progress->selection_color(kBarColour);
    gw->progress->clear_visible_focus();

    gw->pause = smallButton<Fl_Light_Button>(*gw, 0, 56, tr("pause"), onPause, false);
    // Lit to begin with; syncGameWindowToggles sets sound, music and visualfx to the stored
    // options.
    gw->sound = smallButton<Fl_Light_Button>(*gw, 57, 50, tr("sound"), onSound, true);
    gw->music = smallButton<Fl_Light_Button>(*gw, 108, 50, tr("music"), onMusic, true);
    gw->quit = smallButton<Fl_Button>(*gw, 478, 35, tr("quit"), onQuit, false);

    gw->view = makeView(0, 23, 512, 512);
    gw->view->box(FL_THIN_DOWN_FRAME);
    gw->view->color(kViewColour);
    gw->view->selection_color(kViewColour);
    gw->view->labelsize(14);
    gw->view->labelcolor(FL_BLACK);
    gw->view->align(FL_ALIGN_CENTER);
    gw->view->when(FL_WHEN_RELEASE);
    // Makes the window the current group again; without it the two buttons below could end up
    // inside the game view.
    gw->view->end();

    gw->options = smallButton<Fl_Button>(*gw, 218, 40, tr("options"), onShowOptions, false);
    gw->visualfx = smallButton<Fl_Light_Button>(*gw, 159, 56, tr("visualfx"), onVisualFx, true);
    shrinkLabelsToFit({gw->pause, gw->sound, gw->music, gw->visualfx, gw->options, gw->quit},
                      kSmallLabel, kSmallestLabel);

    // Extra size goes to the view: a window 100 pixels taller has a view 612 high, with the strip
    // moved down by 100.
    gw->window->resizable(gw->view);
    gw->window->end();
    bars.setGameWindowBar(gw->progress);
    return gw;
}

void destroyGameWindow(GameWindow* gw) {
    if (!gw) return;
    // Unregistered first, because the progress bar is a child of the window and is deleted with
    // it. The global is cleared only when it points to this window.
    gw->bars->setGameWindowBar(nullptr);
    if (gameWindow == gw) gameWindow = nullptr;
    delete gw->window;
    delete gw;
}

// Setting the values runs no callbacks, so nothing is written back to the options, and the check
// mark does not switch the window. The menu is searched through gw, which also works before
// gameWindow is set.
void syncGameWindowToggles(GameWindow& gw) {
    gw.sound->value(options.play_sound_fx ? 1 : 0);
    gw.visualfx->value(options.visualfx ? 1 : 0);
    gw.music->value(options.music ? 1 : 0);
    if (Fl_Menu_Item* item = const_cast<Fl_Menu_Item*>(gw.menu->find_item(onFullscreen))) {
        if (options.fullscreen)
            item->set();
        else
            item->clear();
    }
}

void showPauseState(bool paused) {
    if (!gameWindow) return;
    Fl_Light_Button* button = gameWindow->pause;
    // Setting value() does not run onPause, so the game's own flag is left alone.
    if ((button->value() != 0) != paused) button->value(paused ? 1 : 0);
}

void setGameWindowFullscreen(bool on) {
    options.fullscreen = on;
    if (!gameWindow) return;
    Fl_Double_Window* w = gameWindow->window;
    GameWindow::Place& before = gameWindow->windowed;
    if (on) {
        // Only a windowed frame is remembered; a second call while fullscreen would otherwise
        // overwrite it with the screen's size.
        if (!w->fullscreen_active()) before = {w->x(), w->y(), w->w(), w->h()};
        w->fullscreen();
    } else if (w->fullscreen_active()) {
        // Without a window manager nobody else remembers the frame: the
        // toolkit would keep the screen's size.
        if (before.w <= 0 || before.h <= 0) {
            const Rect r = centredRect(screenWorkArea(), w->w(), w->h(), kWidth, kHeight);
            before = {r.x, r.y, r.w, r.h};
        }
        w->fullscreen_off(before.x, before.y, before.w, before.h);
    }
}

void leaveFullscreenToWorkArea() {
    if (!gameWindow) return;
    setGameWindowFullscreen(false);
    // The switch does not touch the menu, so the mark left by the toggle is cleared here.
    if (Fl_Menu_Item* item = fullscreenItem()) item->clear();
}

// Without a window both arguments stay as they are, so the caller sets them beforehand. A window
// of 800 by 600 gone fullscreen on a 1920 by 1080 screen gives 800 by 600; with no remembered
// frame it gives the current size.
void gameWindowSizeToKeep(int& width, int& height) {
    if (!gameWindow) return;
    const Fl_Double_Window& w = *gameWindow->window;
    const GameWindow::Place& before = gameWindow->windowed;
    const bool fullscreen = w.fullscreen_active() && before.w > 0 && before.h > 0;
    width = fullscreen ? before.w : w.w();
    height = fullscreen ? before.h : w.h();
}

void showOptionsWindow() {
    if (!gameWindow) return;
    const Rect area = screenWorkArea();
    Fl_Double_Window* w = gameWindow->window;
    // Centred in height: in a work area 1040 high starting at y 0, a window 553 high goes to y
    // (1040 - 553) / 2 = 243.
    if (!options.fullscreen) w->position(area.x + 10, area.y + (area.h - w->h()) / 2);
    // The options window arrives with the main window; until then only the
    // game window moves aside for it.
    if (!mainWindow) return;
    Fl_Double_Window& optionsWindow = *mainWindow->optionsWindow;
    // Worked out after the move above, so that the game window's new position is what counts.
    const Rect place = optionsWindowPlace(area, Rect{w->x(), w->y(), w->w(), w->h()},
                                          optionsWindow.w(), optionsWindow.h());
    optionsWindow.position(place.x, place.y);
    optionsWindow.show();
}

void showGameWindow() {
    if (gameWindow) gameWindow->window->show();
}

void showMainWindow() {
    // Calls the overload that takes a MainWindow, not itself.
    if (mainWindow) showMainWindow(*mainWindow);
}

void hideMainWindow() {
    if (mainWindow) hideMainWindow(*mainWindow);
}

}  // namespace mossbrick
