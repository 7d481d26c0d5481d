// The options window's controls branch carried out on the program: the
// player's settings of settings.ini, saved at once; the next pad button
// taken from the game view; the palette and symbols shown by the view.
#pragma once

#include "ui/controls_branch.h"

namespace mossbrick {

class GameView;

class ControlsHostImpl final : public ControlsHost {
  public:
    // Pad capture and redraws act on the view `view` points to at the time
    // (null: no pad button arrives, nothing is redrawn).
    explicit ControlsHostImpl(GameView* const& view) : view_(view) {}

    PlayerSettings& playerSettings() override;
    bool savePlayerSettings() override;
    void capturePadButton(std::function<void(const std::string&)> take) override;
    void cancelPadCapture() override;
    void lookChanged() override;

  private:
    GameView* const& view_;
};

}  // namespace mossbrick
