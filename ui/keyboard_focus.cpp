#include "ui/keyboard_focus.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace mossbrick {
namespace {

constexpr double kRetrySeconds = 0.1;
constexpr int kRetries = 20;

// The widget waiting for its window to be mapped; it may be deleted meanwhile.
Fl_Widget_Tracker* pending = nullptr;
int retriesLeft = 0;

bool viewable(Window xid) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(fl_display, xid, &attributes) && attributes.map_state == IsViewable;
}

// Another program's window keeps the keyboard: taking it would be rude.
bool focusFree() {
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(fl_display, &focus, &revertTo);
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(fl_display) ||
           fl_find(focus) != nullptr;
}

// True when done (or nothing is left to do), false to try again later.
bool focusNow(Fl_Widget& widget) {
    Fl_Window* top = widget.top_window();
    if (!top || !top->shown() || !widget.visible_r()) return true;
    widget.take_focus();
    const Window xid = fl_xid(top);
    if (!viewable(xid)) return false;
    if (focusFree()) {
        XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
    }
    return true;
}

void retry(void*) {
    Fl_Widget* widget = pending ? pending->widget() : nullptr;
    if (widget && !focusNow(*widget) && --retriesLeft > 0) {
        Fl::repeat_timeout(kRetrySeconds, retry);
        return;
    }
    delete pending;
    pending = nullptr;
}

}  // namespace

void giveKeyboardTo(Fl_Widget& widget) {
    Fl::remove_timeout(retry);
    delete pending;
    pending = nullptr;
    if (focusNow(widget)) return;
    pending = new Fl_Widget_Tracker(&widget);
    retriesLeft = kRetries;
    Fl::add_timeout(kRetrySeconds, retry);
}

}  // namespace mossbrick
