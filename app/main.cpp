// Mossbrick: a falling-block puzzle game in 3D.
#include "app/shell.h"
#include "options/options_file.h"

namespace {

// Saves the options whenever the program ends normally: after the main loop
// and after the quit routine alike.
mossbrick::SaveOptionsAtExit saveOptionsAtExit;

}  // namespace

int main(int argc, char** argv) {
    mossbrick::startUp(argc, argv);
    mossbrick::runMainLoop();
    return 0;
}
