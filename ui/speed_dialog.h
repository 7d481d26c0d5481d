// The question on a first start: how fast is this computer? The answer picks
// one of the four speed presets of the options.
#pragma once

#include <memory>

class Fl_Double_Window;

namespace mossbrick {

class ResourceArchive;

// Shows the speed dialog and waits for one of its buttons; returns the
// preset 0 (very slow) .. 3 (fast). A dialog closed without a choice
// answers 2 (medium), the default preset. A new dialog is built every call;
// its pictures come from `archive` (null: none).
int chooseSpeed(const ResourceArchive* archive);

// The dialog's window as chooseSpeed shows it, hidden and without pictures:
// its caption, then the four buttons from very slow to fast.
std::unique_ptr<Fl_Double_Window> buildSpeedWindow();

}  // namespace mossbrick
