// The main window's and the options window's requests, carried out on the
// program: games started on the game view, highscore pages written from the
// running game's table, the metaball tuning and the game window brought back.
#pragma once

#include "ui/main_window.h"

namespace mossbrick {

class GameView;

class MainWindowActionsImpl final : public MainWindowActions {
  public:
    // Every request acts on the view `view` points to at the time (null:
    // the request does nothing).
    explicit MainWindowActionsImpl(GameView* const& view) : view_(view) {}

    void startGame(bool demo) override;
    void writeLastGamePage(int rowLimit) override;
    void writeFullPage(int rowLimit) override;
    MetaballParams* metaballParams() override;
    void showGameWindowCentred() override;
    void mainWindowClosed() override;
    void watchReplayLink(const std::string& link) override;

  private:
    GameView* const& view_;
};

}  // namespace mossbrick
