// Placing windows on the screen: centred in the work area (the desktop less
// its task bars), sizes truncated to whole pixels.
#pragma once

class Fl_Window;

namespace mossbrick {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The size a window gets from a request: a requested width below 1, or equal
// to the current width, keeps the current width; the same for the height.
Rect centredRect(const Rect& workArea, int currentWidth, int currentHeight, int width, int height);

// Gives the window the size width x height (by the rule of centredRect) and
// centres it in the screen's work area.
void centreWindow(Fl_Window& window, int width, int height);

// The screen's work area as the toolkit reports it.
Rect screenWorkArea();

// Where the options window goes beside the game window: 10 pixels to its
// right, or flush with the work area's right edge (10 pixels in) when it
// would not fit there; vertically centred.
Rect optionsWindowPlace(const Rect& workArea, const Rect& gameWindow, int optionsWidth,
                        int optionsHeight);

}  // namespace mossbrick
