#pragma once
// The game's few command-line options. The game is normally started without
// any; the desktop entry adds --user-data. Where the player's files live by
// default is the build's choice: the working folder for a game built from
// source, the home folder for a packaged one.
#include <string>

namespace mossbrick {

struct CommandLine {
    bool userData = false;  // work in the player's data folder, not the working folder
    bool help = false;
    bool version = false;
    std::string replayFile;  // --replay FILE: watch it instead of the demonstration
    std::string error;       // an option we do not know, with its text
};

// True in a packaged build: the player's files go to the home folder unless
// the game is started with --here.
bool userDataIsDefault();

// Reads argv[1..], starting from `userDataByDefault`; the last of --here and
// --user-data wins. Arguments that are not options are left alone (the game
// takes none, but they do no harm).
CommandLine parseCommandLine(int argc, char** argv, bool userDataByDefault);

// The text of --help, for the program named `program`, which says which of
// the two folders is the default.
std::string usageText(const std::string& program, bool userDataByDefault);
// The line of --version.
std::string versionText();

}  // namespace mossbrick
