#pragma once
// The game's few command-line options. The game is normally started without
// any; the desktop entry adds --user-data.
#include <string>

namespace mossbrick {

struct CommandLine {
    bool userData = false;  // work in the player's data folder
    bool help = false;
    bool version = false;
    std::string error;  // an option we do not know, with its text
};

// Reads argv[1..]. Arguments that are not options are left alone (the game
// takes none, but they do no harm).
CommandLine parseCommandLine(int argc, char** argv);

// The text of --help, for the program named `program`.
std::string usageText(const std::string& program);
// The line of --version.
std::string versionText();

}  // namespace mossbrick
