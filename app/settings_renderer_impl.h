// The options window's changes to the OpenGL state, lighting, palette and
// skybox, carried out by the game view's renderer.
#pragma once

#include "ui/settings_renderer.h"

namespace mossbrick {

class GameView;

class SettingsRendererImpl final : public SettingsRenderer {
  public:
    // Every request acts on the view `view` points to at the time (null:
    // the request does nothing, and reapplyGlState reports false).
    explicit SettingsRendererImpl(GameView* const& view) : view_(view) {}

    bool reapplyGlState() override;
    void reapplyLighting() override;
    void rebuildPalette(float saturation) override;
    void reloadSkybox() override;

  private:
    GameView* const& view_;
};

}  // namespace mossbrick
