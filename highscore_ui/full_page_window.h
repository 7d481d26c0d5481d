#pragma once
// The small window that shows the progress of building the complete
// highscore page ("creating highscore list..."), and the writer that uses it.
#include <memory>

#include "common/loading_progress.h"
#include "highscore/highscore_table.h"

class Fl_Window;
class Fl_Slider;

namespace mossbrick {

// A 400 x 40 window with a fill slider as its bar; it shows from begin() to
// finish() and lets the toolkit repaint at every step.
class FullPageProgressWindow : public LoadingProgress {
  public:
    FullPageProgressWindow();
    ~FullPageProgressWindow() override;

    void begin(std::string_view text) override;
    void setRange(float minimum, float maximum) override;
    void step() override;
    void finish(std::string_view text) override;

  private:
    std::unique_ptr<Fl_Window> window_;
    Fl_Slider* bar_ = nullptr;
    std::string title_;
};

// writeFullPage with the progress window: highscore_full.html for the table.
void writeFullPageShowingProgress(const HighscoreTable& table, int rowLimit);

}  // namespace mossbrick
