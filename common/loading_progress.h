#pragma once
// What a loader tells the player while it works (textures, skybox, sounds,
// highscores, the complete highscore page): a label, a range, one step per
// item and a closing label. The user interface shows it on its progress
// bars; tests record it; callers that show nothing pass NoProgress.
#include <string_view>

namespace mossbrick {

class LoadingProgress {
  public:
    virtual ~LoadingProgress() = default;
    // Starts a loading sequence: shows `label`, the step counter at 0.
    virtual void begin(std::string_view label) = 0;
    // Shows the range `minimum`..`maximum`, the counter at the minimum
    // (truncated).
    virtual void setRange(float minimum, float maximum) = 0;
    // Advances the counter by one (past the range's maximum it starts again
    // at the minimum) and lets the display repaint once.
    virtual void step() = 0;
    // Shows `label` with the range back at its minimum.
    virtual void finish(std::string_view label) = 0;
};

// For callers that show nothing.
class NoProgress final : public LoadingProgress {
  public:
    void begin(std::string_view) override {}
    void setRange(float, float) override {}
    void step() override {}
    void finish(std::string_view) override {}
};

}  // namespace mossbrick
