// The progress window of the complete highscore page, on a real X server.
#include <gtest/gtest.h>

#include "common/log.h"
#include "highscore/highscore_pages.h"
#include "highscore_ui/full_page_window.h"
#include "tests/highscore/highscore_fixtures.h"

// FLTK after GoogleTest: its X11 headers define macros such as None.
#include <FL/Fl.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// Watches the window while the page is built: its place in the toolkit's
// list of shown windows, its title, size and bar at each step.
class WatchedProgress : public LoadingProgress {
  public:
    void begin(std::string_view text) override { window.begin(text); }
    void setRange(float minimum, float maximum) override { window.setRange(minimum, maximum); }
    void step() override {
        window.step();
        Fl_Window* shown = Fl::first_window();
        if (!shown) return;
        ++stepsShown;
        title = shown->label();
        size = std::to_string(shown->w()) + "x" + std::to_string(shown->h());
        auto* bar = dynamic_cast<Fl_Slider*>(shown->child(0));
        if (bar) {
            barRange =
                std::to_string(int(bar->minimum())) + ".." + std::to_string(int(bar->maximum()));
            barValue = int(bar->value());
        }
    }
    void finish(std::string_view text) override { window.finish(text); }

    FullPageProgressWindow window;
    int stepsShown = 0;
    std::string title, size, barRange;
    int barValue = -1;
};

TEST(FullPageWindow, ShowsTheBarWhileThePageIsBuiltAndClosesAfterwards) {
    HighscoreTable table;
    addHighscore(table, makeEntry("w", 1));
    WatchedProgress progress;
    LogCapture quiet;

    const std::string page = fullPageText(table, 50, progress);
    EXPECT_EQ(progress.stepsShown, 768);
    EXPECT_EQ(progress.title, "creating highscore list...");
    EXPECT_EQ(progress.size, "400x40");
    EXPECT_EQ(progress.barRange, "0..768");
    EXPECT_EQ(progress.barValue, 768);
    EXPECT_EQ(Fl::first_window(), nullptr) << "the window is gone once the page is built";
    EXPECT_NE(page.find("<td>w</td>"), std::string::npos);
}

}  // namespace
}  // namespace mossbrick
