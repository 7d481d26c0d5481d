#include "app/settings_renderer_impl.h"

#include "app/game_view.h"
#include "options/options.h"
#include "render/geometry/palette.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_context_objects.h"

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

bool SettingsRendererImpl::reapplyGlState() {
    if (!view_) return false;
    if (makeCurrent(*view_)) view_->reapplyGlState();
    view_->redraw();
    return true;
}

void SettingsRendererImpl::reapplyLighting() {
    if (!view_) return;
    if (makeCurrent(*view_)) {
        applyLighting();
        // The skybox box is only loaded at start when it is drawn; switched
        // on later, it is loaded now so the sky appears.
        if (options.draw_skybox && !view_->glObjects().skybox.loaded()) view_->reloadSkybox();
    }
    view_->redraw();
}

void SettingsRendererImpl::rebuildPalette(float saturation) {
    mossbrick::rebuildPalette(saturation);
    if (view_) view_->redraw();
}

void SettingsRendererImpl::reloadSkybox() {
    if (view_ && makeCurrent(*view_)) view_->reloadSkybox();
}

}  // namespace mossbrick
