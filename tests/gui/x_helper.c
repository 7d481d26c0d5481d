/* Window-manager actions for the GUI tests, which run without a window
 * manager:
 *   x_helper close WINDOW-ID   asks the window to close, as a close button
 *                              does (a WM_DELETE_WINDOW client message);
 *   x_helper unfocus           takes the keyboard focus from every window. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void closeWindow(Display* display, Window window) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

int main(int argc, char** argv) {
    int close = argc == 3 && strcmp(argv[1], "close") == 0;
    int unfocus = argc == 2 && strcmp(argv[1], "unfocus") == 0;
    if (!close && !unfocus) {
        fprintf(stderr, "usage: x_helper close WINDOW-ID | x_helper unfocus\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_helper: cannot open display\n");
        return 1;
    }
    if (close)
        closeWindow(display, (Window)strtoul(argv[2], NULL, 0));
    else
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
