#pragma once
// Ending the game from outside: SIGTERM (a logout), SIGHUP (a closed
// terminal) and SIGINT (Ctrl-C) only ask the program to quit. The handler
// sets a flag and nothing else; the main loop sees it at its next pass and
// runs the program's own quit routine, so everything is saved as on the
// "quit" button. A second signal once the quit was asked for ends the
// process at once, by the signal's default action.
namespace mossbrick {

// Installs the handler for the three signals.
void installQuitSignals();

// Whether one of the signals arrived (or requestQuit was called).
bool quitRequested();

// Asks for the quit from inside the program, as a signal would.
void requestQuit();

}  // namespace mossbrick
