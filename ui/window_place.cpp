/*
 * Works out window positions as plain rectangles; the toolkit is touched only to read the work
 * area and to resize the window.
 */
#include "ui/window_place.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace mossbrick {

Rect centredRect(const Rect& workArea, int currentWidth, int currentHeight, int width, int height) {
    Rect r;
    r.w = width < 1 || width == currentWidth ? currentWidth : width;
    r.h = height < 1 || height == currentHeight ? currentHeight : height;
    r.x = workArea.x + (workArea.w - r.w) / 2;
    r.y = workArea.y + (workArea.h - r.h) / 2;
    return r;
}

Rect screenWorkArea() {
    Rect area;
    // With several screens this is the work area of the one holding the mouse pointer.
    Fl::screen_work_area(area.x, area.y, area.w, area.h);
    return area;
}

void centreWindow(Fl_Window& window, int width, int height) {
    const Rect r = centredRect(screenWorkArea(), window.w(), window.h(), width, height);
    window.resize(r.x, r.y, r.w, r.h);
}

Rect optionsWindowPlace(const Rect& workArea, const Rect& gameWindow, int optionsWidth,
                        int optionsHeight) {
    Rect r{0, 0, optionsWidth, optionsHeight};
    // In a work area 1920 wide from 0, a game window at 800 and 800 wide gives 1610; options 400
    // wide would end at 2010, so they move to 1510 and overlap the game window.
    r.x = gameWindow.x + gameWindow.w + 10;
    // Measured from the work area's own origin: a task bar at the left
    // moves the right edge too.
    if (r.x + optionsWidth > workArea.x + workArea.w)
        r.x = workArea.x + workArea.w - (optionsWidth + 10);
    r.y = workArea.y + (workArea.h - optionsHeight) / 2;
    return r;
}

}  // namespace mossbrick
