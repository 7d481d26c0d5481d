/*
 * Turns the argument vector into a struct of flags plus at most one error text, and builds the
 * help and version texts as strings. Nothing here prints or exits; acting on the result is left to
 * the caller.
 */
#include "app/command_line.h"

#include <string_view>

#ifndef MOSSBRICK_VERSION
#define MOSSBRICK_VERSION "unknown"
#endif

namespace mossbrick {

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine line;
    // Starts at 1 because argv[0] holds the program's name. An unknown option does not end the
    // loop: "--foo --help -x" sets help, and the error names --foo, the first one.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Options match as whole words, so "--user-data=x" counts as unknown.
        if (argument == "--user-data")
            line.userData = true;
        else if (argument == "--help" || argument == "-h")
            line.help = true;
        else if (argument == "--version" || argument == "-V")
            line.version = true;
        else if (argument.starts_with("-") && line.error.empty())
            line.error = "unknown option '" + std::string(argument) + "'";
    }
    return line;
}

std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [--user-data]\n"
           "Mossbrick, a falling-block puzzle game in 3D.\n"
           "\n"
           "  --user-data  keep options.dat, highscore.dat and the highscore pages in\n"
           "               $XDG_DATA_HOME/mossbrick (~/.local/share/mossbrick when\n"
           "               XDG_DATA_HOME is unset); without it they are kept in the\n"
           "               folder the game is started in\n"
           "  -h, --help     show this text and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "The score server of the upload is taken from MOSSBRICK_SCORE_URL when set.\n";
}

std::string versionText() {
    return std::string("mossbrick ") + MOSSBRICK_VERSION + "\n";
}

}  // namespace mossbrick
