#include "ui/loading_progress.h"

#include <FL/Fl.H>
#include <FL/Fl_Progress.H>

#include "common/log.h"
#include "ui/loading_bars.h"

namespace mossbrick {
namespace {

// The bars show this string without a copy of their own.
std::string label;
Fl_Progress* gameBar = nullptr;
Fl_Progress* splashBar = nullptr;

void showLabel(Fl_Progress* bar) {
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

void setGameWindowLoadingBar(Fl_Progress* bar) {
    gameBar = bar;
}
void setSplashLoadingBar(Fl_Progress* bar) {
    splashBar = bar;
}

const std::string& loadingLabel() {
    return label;
}

void beginLoading(const std::string& text, int& counter) {
    label = text;
    showLabel(gameBar);
    showLabel(splashBar);
    counter = 0;
}

void setLoadingRange(int& counter, float minimum, float maximum) {
    counter = static_cast<int>(minimum);
    for (Fl_Progress* bar : {gameBar, splashBar}) {
        if (!bar) continue;
        bar->minimum(minimum);
        bar->maximum(maximum);
        bar->value(minimum);
        bar->redraw();
    }
}

void stepLoading(int& counter) {
    ++counter;
    if (gameBar)
        stepBar(gameBar, counter);
    else
        logConsole("*");
    if (splashBar) stepBar(splashBar, counter);
}

void finishLoading(const std::string& text) {
    label = text;
    for (Fl_Progress* bar : {gameBar, splashBar}) {
        if (!bar) continue;
        showLabel(bar);
        bar->value(bar->minimum());
    }
}

}  // namespace mossbrick
