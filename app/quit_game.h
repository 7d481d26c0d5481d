// The quit routine of the "quit" commands: stores the window size, releases
// the windows, the game view (game, sound and effects) and the data archive
// in that order, logs the closing line and ends the process with status 0.
// Process exit then shuts audio down and saves the options.
#pragma once

namespace mossbrick {

[[noreturn]] void quitGame();

}  // namespace mossbrick
