// The program's outer control flow: start-up in its fixed order, the
// non-blocking main loop with its status step, and the objects they keep.
#pragma once

#include "common/clock.h"

namespace mossbrick {

class GameView;
class IniDocument;
struct PlayerSettings;

// The one game view, taken from the game window at start-up; null before.
extern GameView* gameView;

// The player's own settings (settings.ini), loaded at start-up after the
// options, with the document that keeps the file's other lines for saving.
extern PlayerSettings playerSettings;
extern IniDocument playerSettingsDocument;

// Runs the start-up sequence. Ends the process with status 2 when audio
// cannot be initialised.
void startUp(int argc, char** argv);

// Lets the toolkit work, ticks the view and asks for a redraw, about every
// 100 ms the status step; then waits for events until the next pass is due
// (common/frame_pacer.h). Returns when no window is shown any more.
void runMainLoop();

// The status step: smooths frameTime over the last `frames` passes, writes
// the status text into the game window's title and resets the counters.
void statusStep(int& frames, float& lastStatus);

}  // namespace mossbrick
