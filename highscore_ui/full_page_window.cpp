/*
 * Shows a progress bar while the full highscore page is built on the calling thread. begin()
 * creates the window, setRange() and step() move the bar, and finish() destroys both; without a
 * window, the latter three do nothing harmful.
 */
#include "highscore_ui/full_page_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <string>

#include "highscore/highscore_pages.h"

namespace mossbrick {

FullPageProgressWindow::FullPageProgressWindow() = default;
FullPageProgressWindow::~FullPageProgressWindow() = default;

void FullPageProgressWindow::begin(std::string_view text) {
    title_ = std::string(text);  // the window keeps a pointer to its title
    window_ = std::make_unique<Fl_Window>(400, 40, title_.c_str());
    // Created while the window is the current group, so the window owns and deletes it.
    bar_ = new Fl_Slider(10, 10, 380, 20);
    bar_->type(FL_HOR_FILL_SLIDER);
    bar_->value(0);
    window_->end();
    window_->show();
    Fl::check();
}

void FullPageProgressWindow::setRange(float minimum, float maximum) {
    if (!bar_) return;
    bar_->range(minimum, maximum);
    bar_->value(minimum);
}

void FullPageProgressWindow::step() {
    if (!bar_) return;
    // One unit per step: a range of 0 to 50 fills after 50 calls.
    bar_->value(bar_->value() + 1);
    Fl::check();
}

void FullPageProgressWindow::finish(std::string_view) {
    if (window_) window_->hide();
    window_.reset();
    // Deleted with the window; null makes later steps return early.
    bar_ = nullptr;
}

void writeFullPageShowingProgress(const HighscoreTable& table, int rowLimit) {
    FullPageProgressWindow progress;
    writeFullPage(table, rowLimit, progress);
}

}  // namespace mossbrick
