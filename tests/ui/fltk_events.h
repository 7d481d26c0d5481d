// Simulated toolkit events for in-process widget tests: mouse clicks, drags
// and typing are dispatched through the window the way the toolkit delivers
// them, so they reach the widget that a player's click would reach.
#pragma once

#include <algorithm>
#include <string_view>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

namespace mossbrick::testing {

inline void pointerAt(Fl_Window& window, int x, int y) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window.x() + x;
    Fl::e_y_root = window.y() + y;
}

// A left press at (x, y) of the window, optionally dragged to (toX, toY),
// then released there.
inline void leftDrag(Fl_Window& window, int x, int y, int toX, int toY) {
    pointerAt(window, x, y);
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = FL_BUTTON1;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::handle(FL_PUSH, &window);
    if (toX != x || toY != y) {
        pointerAt(window, toX, toY);
        Fl::handle(FL_DRAG, &window);
    }
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, &window);
}

inline void leftClick(Fl_Window& window, int x, int y) {
    leftDrag(window, x, y, x, y);
}

// A left click on the middle of a widget in a shown window.
inline void clickOn(Fl_Widget& widget) {
    leftClick(*widget.window(), widget.x() + widget.w() / 2, widget.y() + widget.h() / 2);
}

// A click on the check box of a check or radio button: its left end.
inline void clickBox(Fl_Widget& button) {
    leftClick(*button.window(), button.x() + 8, button.y() + button.h() / 2);
}

// The toolkit writes into the event text (it swaps a letter's case to try
// the other shortcut), so the text is handed over in a buffer of its own.
inline void key(Fl_Window& window, int symbol, std::string_view text = {}) {
    static char buffer[16];
    const std::size_t length = std::min(text.size(), sizeof buffer - 1);
    text.copy(buffer, length);
    buffer[length] = '\0';
    Fl::e_keysym = symbol;
    Fl::e_text = buffer;
    Fl::e_length = static_cast<int>(length);
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, &window);
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
}

// Clicks into the field, selects its text and types `text` over it, then
// presses Enter.
inline void typeInto(Fl_Input& field, std::string_view text) {
    Fl_Window& window = *field.window();
    clickOn(field);
    field.position(field.size(), 0);  // everything selected: typing replaces it
    for (char c : text) {
        const char one[2] = {c, '\0'};
        key(window, static_cast<unsigned char>(c), std::string_view(one, 1));
    }
    key(window, FL_Enter);
}

// Shows the window and lets the toolkit draw it.
inline void showAndDraw(Fl_Window& window) {
    window.show();
    window.wait_for_expose();
    Fl::check();
    window.redraw();
    Fl::flush();
}

// One full redraw of the window (every widget in it draws once).
inline void redrawNow(Fl_Window& window) {
    window.redraw();
    Fl::flush();
}

}  // namespace mossbrick::testing
