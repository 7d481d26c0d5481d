// The main window's and the options window's requests, carried out on the
// program: games started on the game view, highscore pages written from the
// running game's table, the metaball tuning, and the OpenGL state, lighting,
// palette and skybox taken over by the game view's renderer.
#pragma once

#include "ui/main_window.h"
#include "ui/settings_renderer.h"

namespace mossbrick {

class GameView;

class ProgramMenus final : public MainWindowActions, public SettingsRenderer {
  public:
    // Every request acts on the view `view` points to at the time (null:
    // the request does nothing, and reapplyGlState reports false).
    explicit ProgramMenus(GameView* const& view) : view_(view) {}

    // ---- MainWindowActions ----
    void startGame(bool demo) override;
    void writeLastGamePage(int rowLimit) override;
    void writeFullPage(int rowLimit) override;
    MetaballParams* metaballParams() override;
    void showGameWindowCentred() override;

    // ---- SettingsRenderer ----
    bool reapplyGlState() override;
    void reapplyLighting() override;
    void rebuildPalette(float saturation) override;
    void reloadSkybox() override;

  private:
    GameView* const& view_;
};

}  // namespace mossbrick
