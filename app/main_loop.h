// The non-blocking main loop with its status step.
#pragma once

namespace mossbrick {

// Lets the toolkit work, ticks the view and asks for a redraw, about every
// 100 ms the status step; then waits for events until the next pass is due
// (common/frame_pacer.h). Returns when no window is shown any more.
void runMainLoop();

// The status step: smooths frameTime over the last `frames` passes, writes
// the status text into the game window's title and resets the counters.
void statusStep(int& frames, float& lastStatus);

}  // namespace mossbrick
