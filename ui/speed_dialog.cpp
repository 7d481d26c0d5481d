#include "ui/speed_dialog.h"

#include <array>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>

#include "common/log.h"
#include "common/quit_request.h"
#include "common/translation.h"
#include "ui/label_fit.h"
#include "ui/widget_image.h"
#include "ui/window_place.h"

namespace mossbrick {
namespace {

constexpr int kMediumPreset = 2;

struct SpeedChoice {
    const char* label;
    const char* tooltip;
    const char* picture;
};

constexpr std::array<SpeedChoice, 4> kChoices = {{
    {trNoop("very slow computer"),
     trNoop("486er / pentium1 class pc or laptop without 3D graphics card."),
     "data/snail_speed.jpg"},
    {trNoop("slow computer"),
     trNoop("pentium1 class pc or laptop with old or onboard 3D graphics card."),
     "data/slow_speed.jpg"},
    {trNoop("medium computer"),
     trNoop("normal pc with moderare 3d card, for example a radeon 7000 or older matrox card."),
     "data/medium_speed.jpg"},
    {trNoop("fast computer"),
     trNoop(
         "recent pc or laptop with modern 3D graphics card. (examples: >=gforce2 cards, >=radeon "
         "9000)"),
     "data/fast_speed.jpg"},
}};

// Below its picture a button keeps a single line of lettering, so longer
// translated labels are set smaller (down to a size that still reads)
// rather than broken in two.
constexpr int kSmallestChoiceLabel = 10;

}  // namespace

SpeedWindow buildSpeedWindow(const ResourceArchive* archive) {
    SpeedWindow dialog;
    dialog.window = std::make_unique<Fl_Double_Window>(149, 422, tr("select speed:"));
    auto* caption = new Fl_Group(4, 5, 135, 25, tr("select speed:"));
    caption->box(FL_SHADOW_FRAME);
    caption->color(216);
    caption->labelfont(FL_BOLD);
    caption->align(FL_ALIGN_CENTER);
    caption->end();
    for (int i = 0; i < 4; ++i) {
        auto* b = new Fl_Button(4, 42 + 95 * i, 140, 90, tr(kChoices[i].label));
        b->tooltip(tr(kChoices[i].tooltip));
        // No callback of our own: a press puts the button on the toolkit's
        // queue, which chooseSpeed's wait loop reads.
        dialog.buttons[i] = b;
        if (archive) {
            dialog.pictures[i].reset(loadWidgetImage(*archive, kChoices[i].picture));
            if (dialog.pictures[i]) b->image(dialog.pictures[i].get());
        }
    }
    dialog.window->end();
    // The English labels are as designed ("very slow computer" fills its
    // button's width).
    if (!catalogueLanguage().empty())
        shrinkLabelsToFit(
            {dialog.buttons[0], dialog.buttons[1], dialog.buttons[2], dialog.buttons[3]},
            FL_NORMAL_SIZE, kSmallestChoiceLabel);
    return dialog;
}

int chooseSpeed(const ResourceArchive* archive) {
    SpeedWindow dialog = buildSpeedWindow(archive);
    centreWindow(*dialog.window, 0, 0);
    dialog.window->show();

    int choice = -1;
    while (choice < 0) {
        Fl::check();
        // Bounded, so that a quit asked for by a signal is seen.
        Fl::wait(0.25);
        // Closing the dialog (or a quit asked for meanwhile) is no answer;
        // rather than wait for ever on a window that is gone, take the
        // default preset.
        bool closed = quitRequested();
        while (Fl_Widget* w = Fl::readqueue()) {
            for (int i = 0; i < 4; ++i)
                if (w == dialog.buttons[i]) choice = i;
            if (w == dialog.window.get()) closed = true;
        }
        if (closed && choice < 0) {
            logConsole("\nno speed selected, using the medium preset");
            choice = kMediumPreset;
        }
    }
    dialog.window->hide();
    return choice;
}

}  // namespace mossbrick
