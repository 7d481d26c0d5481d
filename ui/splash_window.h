// The borderless picture with a progress bar shown while the game starts.
#pragma once

class Fl_Double_Window;
class Fl_Button;
class Fl_Progress;
class Fl_Image;

namespace mossbrick {

class LoadingBars;

struct SplashWindow {
    Fl_Double_Window* window = nullptr;
    Fl_Button* picture = nullptr;
    Fl_Progress* progress = nullptr;
    int unused = 0;
    LoadingBars* bars = nullptr;  // where the progress bar is registered
};

// Builds the splash, centres it in the work area and shows it; its bar then
// follows `bars` until the splash is destroyed.
SplashWindow* buildSplashWindow(LoadingBars& bars);
// Puts the picture on the splash (the splash owns it from then on). Without
// a picture the game's name is shown instead.
void setSplashPicture(SplashWindow& splash, Fl_Image* picture);
// Centres the splash again and shows it, bringing it to the front.
void showSplash(SplashWindow& splash);
// Hides and deletes the splash and its picture.
void destroySplashWindow(SplashWindow* splash);

// Set by start-up while the splash exists.
extern SplashWindow* splashWindow;

}  // namespace mossbrick
