/* Window-manager actions for the GUI tests, which run without a window
 * manager:
 *   x_helper close WINDOW-ID   asks the window to close, as a close button
 *                              does (a WM_DELETE_WINDOW client message);
 *   x_helper unfocus           takes the keyboard focus from every window;
 *   x_helper maps              prints "WIDTHxHEIGHT" of every top-level window
 *                              as it is mapped, until killed. The server
 *                              queues the events, so a window shown only for
 *                              a moment is never missed, as polling can. */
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

/* The last size the server reported for each top-level window. */
enum { kMaxWindows = 4096 };
static Window sizedWindow[kMaxWindows];
static int sizedWidth[kMaxWindows], sizedHeight[kMaxWindows], sizedCount;

static void rememberSize(Window window, int width, int height) {
    int i = 0;
    while (i < sizedCount && sizedWindow[i] != window) ++i;
    if (i == kMaxWindows) return;
    if (i == sizedCount) ++sizedCount;
    sizedWindow[i] = window;
    sizedWidth[i] = width;
    sizedHeight[i] = height;
}

static void printMaps(Display* display) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    printf("watching\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify)
            rememberSize(event.xcreatewindow.window, event.xcreatewindow.width,
                         event.xcreatewindow.height);
        else if (event.type == ConfigureNotify)
            rememberSize(event.xconfigure.window, event.xconfigure.width, event.xconfigure.height);
        else if (event.type == MapNotify)
            for (int i = 0; i < sizedCount; ++i)
                if (sizedWindow[i] == event.xmap.window) {
                    printf("%dx%d\n", sizedWidth[i], sizedHeight[i]);
                    fflush(stdout);
                }
    }
}

int main(int argc, char** argv) {
    int close = argc == 3 && strcmp(argv[1], "close") == 0;
    int unfocus = argc == 2 && strcmp(argv[1], "unfocus") == 0;
    int maps = argc == 2 && strcmp(argv[1], "maps") == 0;
    if (!close && !unfocus && !maps) {
        fprintf(stderr, "usage: x_helper close WINDOW-ID | x_helper unfocus | x_helper maps\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_helper: cannot open display\n");
        return 1;
    }
    if (maps) printMaps(display);
    if (close)
        closeWindow(display, (Window)strtoul(argv[2], NULL, 0));
    else
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
