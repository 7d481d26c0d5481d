#pragma once
// What a long job (loading the highscores, building the complete page) tells
// the player while it runs: a text, a range, one step per item, a closing
// text. The desktop shows it in a progress bar or window; tests record it.
#include <string_view>

namespace mossbrick {

class ProgressReport {
  public:
    virtual ~ProgressReport() = default;
    virtual void begin(std::string_view text) = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    // Advances by one and lets the user interface repaint.
    virtual void step() = 0;
    virtual void finish(std::string_view text) = 0;
};

// For callers that show nothing.
class NoProgress : public ProgressReport {
  public:
    void begin(std::string_view) override {}
    void setRange(int, int) override {}
    void step() override {}
    void finish(std::string_view) override {}
};

}  // namespace mossbrick
