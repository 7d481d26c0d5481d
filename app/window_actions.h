// What the game view asks of the windows around it. The user interface
// implements it; until start-up connects one, the view asks nothing.
#pragma once

namespace mossbrick {

class WindowActions {
  public:
    virtual ~WindowActions() = default;
    virtual void showGameWindow() = 0;
    virtual void showMainWindow() = 0;
    virtual void hideMainWindow() = 0;
    // The options window beside the game window ("show options").
    virtual void showOptions() = 0;
    // Escape in fullscreen: back to an ordinary window.
    virtual void leaveFullscreen() = 0;
};

}  // namespace mossbrick
