// Preloaded into an FLTK GL program, ends it right after its first frame is
// on screen, so that the process's lifetime is the time from exec to its
// first frame. Used by startup_bench.sh for the game and for a bare GL
// window. A frame counts when its swap comes from the toolkit's outermost
// flush: the game's first frame lets the toolkit repaint the loading bars
// while it loads, and swaps made in those nested repaints are not it.
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <unistd.h>

static int flushDepth = 0;

// Fl_Gl_Window::flush(), reached through the window's virtual table.
void _ZN12Fl_Gl_Window5flushEv(void* window) {
    static void (*flush)(void*) = 0;
    if (!flush) flush = (void (*)(void*))dlsym(RTLD_NEXT, "_ZN12Fl_Gl_Window5flushEv");
    ++flushDepth;
    flush(window);
    --flushDepth;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    void (*swap)(Display*, GLXDrawable) =
        (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (swap) swap(display, drawable);
    if (flushDepth > 1) return;
    glFinish();
    _exit(0);
}
