/*
 * Asks the driver for a swap interval of one on the current GLX drawable, trying the EXT, MESA and
 * SGI extensions in that order until one accepts. Each entry point is fetched and called only
 * after its extension is found in the driver's list.
 */
#include "render/gl/swap_control.h"

#include <GL/glx.h>

#include <cstring>

namespace mossbrick {
namespace {

// The entry points resolve whether or not the driver implements them, so
// only an extension it names in its list may be called.
bool offers(Display* display, const char* extension) {
    const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!list) return false;
    const std::size_t length = std::strlen(extension);
    // A hit counts only as a whole word between spaces or the list's ends; inside a longer name it
    // is passed over and the search resumes one character on.
    for (const char* at = std::strstr(list, extension); at; at = std::strstr(at + 1, extension)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

template <typename Function>
Function entry(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

bool requestSwapIntervalOne() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;

    if (offers(display, "GLX_EXT_swap_control")) {
        auto swapInterval = entry<void (*)(Display*, GLXDrawable, int)>("glXSwapIntervalEXT");
        if (swapInterval) {
            swapInterval(display, drawable, 1);
            unsigned int interval = 0;
            // The EXT call returns no status, so the interval is read back; anything but 1 falls
            // through to the next extension.
            glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &interval);
            if (interval == 1) return true;
        }
    }
    if (offers(display, "GLX_MESA_swap_control")) {
        auto swapInterval = entry<int (*)(unsigned int)>("glXSwapIntervalMESA");
        if (swapInterval && swapInterval(1) == 0) return true;
    }
    if (offers(display, "GLX_SGI_swap_control")) {
        auto swapInterval = entry<int (*)(int)>("glXSwapIntervalSGI");
        if (swapInterval && swapInterval(1) == 0) return true;
    }
    return false;
}

}  // namespace mossbrick
