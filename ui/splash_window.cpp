/*
 * Manages the start-up splash: a modal window covered by one flat button that carries the name or
 * picture, with the progress bar over its lower edge. The bar is registered with a LoadingBars
 * object on building and unregistered on destruction, so that object must outlive the splash. The
 * global pointer is not set here, but destroying the splash it points to clears it.
 */
#include "ui/splash_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Progress.H>

#include "ui/loading_bars.h"
#include "ui/window_place.h"

namespace mossbrick {

SplashWindow* splashWindow = nullptr;

namespace {

constexpr Fl_Color kBarColour = 229;

void showName(Fl_Button& picture) {
    picture.label("Mossbrick");
    picture.labelsize(48);
    picture.labelfont(FL_HELVETICA_BOLD);
    picture.labelcolor(fl_rgb_color(220, 236, 200));
    picture.color(fl_rgb_color(38, 62, 44));
}

}  // namespace

SplashWindow* buildSplashWindow(LoadingBars& bars) {
    auto* splash = new SplashWindow;
    splash->bars = &bars;
    splash->window = new Fl_Double_Window(600, 440);
    splash->window->set_modal();
    splash->window->clear_border();
    splash->picture = new Fl_Button(0, 0, 600, 440);
    splash->picture->box(FL_FLAT_BOX);
    splash->picture->clear_visible_focus();
    showName(*splash->picture);
    splash->progress = new Fl_Progress(25, 405, 560, 25);
    splash->progress->selection_color(kBarColour);
    splash->window->end();
    bars.setSplashBar(splash->progress);
    showSplash(*splash);
    return splash;
}

void setSplashPicture(SplashWindow& splash, Fl_Image* picture) {
    // A null picture changes nothing, so the name set at building stays visible.
    if (!picture) return;
    delete splash.picture->image();
    splash.picture->image(picture);
    // The name would otherwise be drawn together with the picture.
    splash.picture->label(nullptr);
    splash.picture->redraw();
}

void showSplash(SplashWindow& splash) {
    centreWindow(*splash.window, 0, 0);
    splash.window->show();
}

void destroySplashWindow(SplashWindow* splash) {
    if (!splash) return;
    // Unregistered first, because deleting the window also deletes the progress bar, its child.
    splash->bars->setSplashBar(nullptr);
    if (splashWindow == splash) splashWindow = nullptr;
    splash->window->hide();
    delete splash->picture->image();
    splash->picture->image(nullptr);
    delete splash->window;
    delete splash;
}

}  // namespace mossbrick
