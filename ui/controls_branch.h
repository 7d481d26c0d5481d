#pragma once
// The "controls" branch of the options window's settings tree: for every
// game action a button with its key and one with its pad button, each of
// which takes the next key (or pad button) pressed as the new binding; the
// colour symbols and the block palette; and a line that says what became
// of the last change (a refused binding says why). Every change is saved
// to settings.ini at once through the host.
#include <functional>
#include <string>

#include "common/translation.h"
#include "options/player_settings.h"

class Fl_Box;
class Fl_Tree;

namespace mossbrick {

// What the branch asks of the program.
class ControlsHost {
  public:
    virtual ~ControlsHost() = default;
    // The settings the branch shows and changes; they outlive the tree.
    virtual PlayerSettings& playerSettings() = 0;
    // Writes the settings to settings.ini; false when it could not (the
    // old file is left whole).
    virtual bool savePlayerSettings() = 0;
    // The next pad button pressed goes to `take` (by its SDL name) instead
    // of the game. A new request replaces a pending one.
    virtual void capturePadButton(std::function<void(const std::string&)> take) = 0;
    virtual void cancelPadCapture() = 0;
    // The palette or the symbols changed: the blocks are to show it.
    virtual void lookChanged() = 0;
};

inline constexpr const char* kControlsBranch = trNoop("/Options/controls/");

// Adds the branch (closed) below the other settings of the tree, bound to
// `host`, which must outlive the tree.
void buildControlsBranch(Fl_Tree& tree, ControlsHost& host);

// The line under the branch that tells the player what became of a change.
Fl_Box* controlsMessage(Fl_Tree& tree);

}  // namespace mossbrick
