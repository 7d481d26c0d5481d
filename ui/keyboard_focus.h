// Giving the keyboard to a window of the game. The toolkit's take_focus only
// moves its own focus between widgets; which X window gets the keys is the
// window manager's choice, and without one nobody makes it: after a window
// of ours hides, the keys go to whatever lies under the pointer, or nowhere.
#pragma once

class Fl_Widget;

namespace mossbrick {

// The widget takes the toolkit's focus, and its top-level window the X
// keyboard focus when no other program's window holds it (nobody's, the
// root's, or one of ours). A window that is not mapped yet (a window manager
// maps it in its own time) is tried again for up to two seconds. Nothing
// happens to a widget that is not shown.
void giveKeyboardTo(Fl_Widget& widget);

}  // namespace mossbrick
