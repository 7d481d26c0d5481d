// The progress bars that follow the loading progress: the game window's and
// the splash window's. Their owners register them while they exist.
#pragma once

class Fl_Progress;

namespace mossbrick {

// Pass null when the bar goes away.
void setGameWindowLoadingBar(Fl_Progress* bar);
void setSplashLoadingBar(Fl_Progress* bar);

}  // namespace mossbrick
