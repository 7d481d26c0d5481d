#include "app/program_menus.h"

#include <GL/gl.h>

#include <FL/Fl_Double_Window.H>

#include "app/game_view.h"
#include "highscore/highscore_pages.h"
#include "highscore_ui/full_page_window.h"
#include "options/options.h"
#include "render/geometry/palette.h"
#include "render/gl/frame_renderer.h"
#include "ui/game_window.h"
#include "ui/window_place.h"

namespace mossbrick {
namespace {

// The view's GL context made current, when it has one yet. Before the first
// frame there is none, and the first frame applies the options itself.
bool makeCurrent(GameView& view) {
    if (!view.shown() || !view.context()) return false;
    view.make_current();
    return true;
}

}  // namespace

// The keyboard goes back to the game view, so the game plays (the view
// ticks only with the focus) and takes keys without a click into it first.
void ProgramMenus::startGame(bool demo) {
    if (!view_) return;
    view_->game.startGame(demo);
    view_->take_focus();
}

void ProgramMenus::writeLastGamePage(int rowLimit) {
    if (view_) mossbrick::writeLastGamePage(view_->game.highscores, rowLimit);
}

void ProgramMenus::writeFullPage(int rowLimit) {
    if (view_) writeFullPageShowingProgress(view_->game.highscores, rowLimit);
}

MetaballParams* ProgramMenus::metaballParams() {
    return view_ ? &view_->metaballs : nullptr;
}

void ProgramMenus::showGameWindowCentred() {
    if (!gameWindow) return;
    Fl_Double_Window& window = *gameWindow->window;
    const Rect r = centredRect(screenWorkArea(), window.w(), window.h(), window.w(), window.h());
    window.position(r.x, r.y);
    window.show();
    if (view_) view_->take_focus();
}

bool ProgramMenus::reapplyGlState() {
    if (!view_) return false;
    if (makeCurrent(*view_)) {
        // The attribute state saved at the first frame is restored and saved
        // again, so the options are applied over the toolkit's defaults.
        if (view_->gl_state_pushed) glPopAttrib();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        view_->gl_state_pushed = true;
        applyGlState(view_->pixel_w(), view_->pixel_h());
    }
    view_->redraw();
    return true;
}

void ProgramMenus::reapplyLighting() {
    if (!view_) return;
    if (makeCurrent(*view_)) {
        applyLighting();
        // The skybox box is only loaded at start when it is drawn; switched
        // on later, it is loaded now so the sky appears.
        if (options.draw_skybox && !view_->skybox.loaded()) view_->reloadSkybox();
    }
    view_->redraw();
}

void ProgramMenus::rebuildPalette(float saturation) {
    mossbrick::rebuildPalette(saturation);
    if (view_) view_->redraw();
}

void ProgramMenus::reloadSkybox() {
    if (view_ && makeCurrent(*view_)) view_->reloadSkybox();
}

}  // namespace mossbrick
