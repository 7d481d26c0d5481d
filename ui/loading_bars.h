#pragma once
// The loading progress on screen: the game window's progress bar and the
// splash window's, whichever exist, follow what the loaders report. Both
// bars show the label string itself, not a copy of it. One exists for the
// run; the windows register their bars while they exist.
#include <string>

#include "common/loading_progress.h"

class Fl_Progress;

namespace mossbrick {

class LoadingBars final : public LoadingProgress {
  public:
    // Pass null when the bar goes away.
    void setGameWindowBar(Fl_Progress* bar) { gameBar_ = bar; }
    void setSplashBar(Fl_Progress* bar) { splashBar_ = bar; }

    // Labels every existing bar; the counter goes to 0.
    void begin(std::string_view label) override;
    // Gives every existing bar the range, at its minimum.
    void setRange(float minimum, float maximum) override;
    // Moves every existing bar to the counter, wrapping the counter to a
    // bar's minimum when it runs past that bar's maximum, and lets the
    // toolkit repaint once without waiting. Without a game window a "*" goes
    // to the console log instead.
    void step() override;
    // Labels every existing bar and sets it back to its minimum.
    void finish(std::string_view label) override;

    // The label every bar shows, and the step counter of the current
    // sequence.
    const std::string& label() const { return label_; }
    int counter() const { return counter_; }

  private:
    std::string label_;
    int counter_ = 0;
    Fl_Progress* gameBar_ = nullptr;
    Fl_Progress* splashBar_ = nullptr;
};

}  // namespace mossbrick
