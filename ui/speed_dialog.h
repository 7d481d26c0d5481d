// The question on a first start: how fast is this computer? The answer picks
// one of the four speed presets of the options.
#pragma once

#include <array>
#include <memory>

class Fl_Button;
class Fl_Double_Window;
class Fl_RGB_Image;

namespace mossbrick {

class ResourceArchive;

// Shows the speed dialog and waits for one of its buttons; returns the
// preset 0 (very slow) .. 3 (fast). A dialog closed without a choice
// answers 2 (medium), the default preset. A new dialog is built every call;
// its pictures come from `archive` (null: none).
int chooseSpeed(const ResourceArchive* archive);

// The dialog as chooseSpeed shows it, still hidden: its caption, then the
// four buttons from very slow to fast, each with its picture above the label
// when `archive` has it. The window does not own the pictures, so they live
// here beside it, and longer than it.
struct SpeedWindow {
    std::array<std::unique_ptr<Fl_RGB_Image>, 4> pictures;
    std::unique_ptr<Fl_Double_Window> window;
    std::array<Fl_Button*, 4> buttons{};
};
SpeedWindow buildSpeedWindow(const ResourceArchive* archive);

}  // namespace mossbrick
