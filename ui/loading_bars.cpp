#include "ui/loading_bars.h"

#include <FL/Fl.H>
#include <FL/Fl_Progress.H>

#include "common/log.h"
#include "common/translation.h"

namespace mossbrick {
namespace {

// The loaders' labels are English, as the log keeps them; a count in front
// ("7 textures loaded.") stays a number before the translated rest.
std::string shownLabel(const std::string& label) {
    const std::size_t digits = label.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos) return tr(label.c_str());
    return label.substr(0, digits) + tr(label.substr(digits).c_str());
}

void showLabel(Fl_Progress* bar, const std::string& label) {
    if (!bar) return;
    // Without a translation the bar shows the loader's own text, not a copy.
    const std::string shown = shownLabel(label);
    if (shown == label)
        bar->label(label.c_str());
    else
        bar->copy_label(shown.c_str());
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
