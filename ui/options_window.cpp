#include "ui/options_window.h"

#include <cstdint>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Tree.H>

#include "common/translation.h"
#include "options/options.h"
#include "options/options_file.h"
#include "ui/label_fit.h"
#include "ui/main_window.h"
#include "ui/settings_renderer.h"

namespace mossbrick {
namespace {

// Still readable on the preset buttons.
constexpr int kSmallestPresetLabel = 10;

MainWindow& mainWindowOf(Fl_Widget* w) {
    return *static_cast<MainWindow*>(w->window()->user_data());
}

void onOk(Fl_Widget* w, void*) {
    MainWindow& mw = mainWindowOf(w);
    mw.optionsWindow->hide();
    mw.actions->showGameWindowCentred();
}

void onPreset(Fl_Widget* w, void* mode) {
    applyPresetFromOptionsWindow(mainWindowOf(w),
                                 static_cast<int>(reinterpret_cast<std::intptr_t>(mode)));
}

}  // namespace

void buildOptionsWindow(MainWindow& mw) {
    mw.optionsWindow =
        new Fl_Double_Window(kOptionsWindowWidth, kOptionsWindowHeight, tr("Options:"));
    mw.optionsWindow->user_data(&mw);
    // The window manager's close button hides it, as "OK" does.
    mw.optionsWindow->callback([](Fl_Widget* w, void*) { w->hide(); });

    mw.optionsTree = new Fl_Tree(1, 0, 399, 530, "label");
    mw.optionsTree->labeltype(FL_NO_LABEL);
    mw.optionsTree->labelsize(14);
    mw.optionsTree->end();

    mw.optionsOk = new Fl_Button(345, 533, 55, 20, tr("OK"));
    mw.optionsOk->callback(onOk);
    const char* labels[] = {trNoop("snail"), trNoop("slow"), trNoop("medium"), trNoop("fast")};
    for (int mode = 0; mode < 4; ++mode) {
        mw.presets[mode] = new Fl_Button(74 + 57 * mode, 533, 55, 20, tr(labels[mode]));
        mw.presets[mode]->callback(onPreset, reinterpret_cast<void*>(std::intptr_t{mode}));
    }
    // The English row is as designed ("medium" runs to its button's edge);
    // longer translated words are set smaller until they fit.
    if (!catalogueLanguage().empty())
        shrinkLabelsToFit({mw.presets[0], mw.presets[1], mw.presets[2], mw.presets[3]},
                          FL_NORMAL_SIZE, kSmallestPresetLabel);
    // Small enough to end before the first preset button.
    (new Fl_Box(1, 532, 75, 20, tr("predefined:")))->labelsize(12);

    mw.optionsWindow->resizable(mw.optionsTree);
    mw.optionsWindow->end();
}

void applyPresetFromOptionsWindow(MainWindow& mw, int mode) {
    applyPreset(options, mode);
    if (SettingsRenderer* renderer = settingsRenderer()) {
        // "fast" leaves the OpenGL state to its next re-application (a resize
        // or an OpenGL option), as it always has.
        if (mode >= 0 && mode <= 2) renderer->reapplyGlState();
        if (mode == 2 || mode == 3) renderer->reloadSkybox();
    }
    mw.optionsTree->redraw();
}

}  // namespace mossbrick
