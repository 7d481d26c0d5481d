#include "ui/loading_bars.h"

#include <FL/Fl.H>
#include <FL/Fl_Progress.H>

#include "common/log.h"

namespace mossbrick {
namespace {

void showLabel(Fl_Progress* bar, const std::string& label) {
    if (!bar) return;
    bar->label(label.c_str());
    bar->redraw_label();
    bar->redraw();
}

// Moves the bar to the counter, restarting at the bar's minimum when the
// loader steps more often than it announced, and paints it at once.
void stepBar(Fl_Progress* bar, int& counter) {
    if (static_cast<float>(counter) > bar->maximum()) counter = static_cast<int>(bar->minimum());
    bar->value(static_cast<float>(counter));
    bar->redraw();
    Fl::check();
}

}  // namespace

void LoadingBars::begin(std::string_view text) {
    label_ = text;
    showLabel(gameBar_, label_);
    showLabel(splashBar_, label_);
    counter_ = 0;
}

void LoadingBars::setRange(float minimum, float maximum) {
    counter_ = static_cast<int>(minimum);
    for (Fl_Progress* bar : {gameBar_, splashBar_}) {
        if (!bar) continue;
        bar->minimum(minimum);
        bar->maximum(maximum);
        bar->value(minimum);
        bar->redraw();
    }
}

void LoadingBars::step() {
    ++counter_;
    if (gameBar_)
        stepBar(gameBar_, counter_);
    else
        logConsole("*");
    if (splashBar_) stepBar(splashBar_, counter_);
}

void LoadingBars::finish(std::string_view text) {
    label_ = text;
    for (Fl_Progress* bar : {gameBar_, splashBar_}) {
        if (!bar) continue;
        showLabel(bar, label_);
        bar->value(bar->minimum());
    }
}

}  // namespace mossbrick
