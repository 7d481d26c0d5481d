#include "app/main_window_actions_impl.h"

#include <FL/Fl_Double_Window.H>

#include "app/game_view.h"
#include "app/replay_watching.h"
#include "highscore/highscore_pages.h"
#include "highscore_ui/full_page_window.h"
#include "ui/game_window.h"
#include "ui/keyboard_focus.h"
#include "ui/window_place.h"

namespace mossbrick {

// The keyboard goes back to the game view, so the game plays (the view
// ticks only with the focus) and takes keys without a click into it first.
void MainWindowActionsImpl::startGame(bool demo) {
    if (!view_) return;
    view_->game().startGame(demo);
    giveKeyboardTo(*view_);
}

void MainWindowActionsImpl::writeLastGamePage(int rowLimit) {
    if (view_) mossbrick::writeLastGamePage(view_->game().highscores, rowLimit);
}

void MainWindowActionsImpl::writeFullPage(int rowLimit) {
    if (view_) writeFullPageShowingProgress(view_->game().highscores, rowLimit);
}

MetaballParams* MainWindowActionsImpl::metaballParams() {
    return view_ ? &view_->metaballs() : nullptr;
}

void MainWindowActionsImpl::showGameWindowCentred() {
    if (!gameWindow) return;
    Fl_Double_Window& window = *gameWindow->window;
    const Rect r = centredRect(screenWorkArea(), window.w(), window.h(), window.w(), window.h());
    window.position(r.x, r.y);
    window.show();
    if (view_) giveKeyboardTo(*view_);
}

// A running game (the player's or the demonstration) goes on as it was: it
// stood still while the view had no keyboard. After a player's game the
// field is gone, and the demonstration plays behind, as at start-up, in the
// variant played last.
void MainWindowActionsImpl::mainWindowClosed() {
    if (!view_) return;
    if (!view_->game().playfield) view_->game().startGame(true);
    giveKeyboardTo(*view_);
}

void MainWindowActionsImpl::watchReplayLink(const std::string& link) {
    const std::filesystem::path file = replayOfLink(link);
    if (!view_ || file.empty()) return;
    if (watchReplayFile(*view_, file)) showGameWindowCentred();
}

}  // namespace mossbrick
