/*
 * Turns the program's arguments into a CommandLine and builds the texts for --help and --version.
 * Nothing here prints or exits: flags, replay file and error text go back to the caller in the
 * returned struct. The folder default is passed in as a parameter, so the parser and the usage
 * text agree only when both get the same value.
 */
#include "app/command_line.h"

#include <string_view>

#ifndef MOSSBRICK_VERSION
#define MOSSBRICK_VERSION "unknown"
#endif

#ifndef MOSSBRICK_HOME_DATA
#define MOSSBRICK_HOME_DATA 0
#endif

namespace mossbrick {

bool userDataIsDefault() {
    return MOSSBRICK_HOME_DATA != 0;
}

CommandLine parseCommandLine(int argc, char** argv, bool userDataByDefault) {
    CommandLine line;
    line.userData = userDataByDefault;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The order of the tests matters: the complete forms of --replay come before the prefix
        // test that reports a missing file. "--replay=" is exactly 9 characters, so it fails the
        // size test and ends there, as does "--replay" in last place. Only the first error is
        // kept.
        if (argument == "--user-data")
            line.userData = true;
        else if (argument == "--here")
            line.userData = false;
        else if (argument == "--help" || argument == "-h")
            line.help = true;
        else if (argument == "--version" || argument == "-V")
            line.version = true;
        else if (argument.starts_with("--replay=") && argument.size() > 9)
            line.replayFile = std::string(argument.substr(9));
        else if (argument == "--replay" && i + 1 < argc)
            line.replayFile = argv[++i];
        else if (argument.starts_with("--replay") && line.error.empty())
            line.error = "option '--replay' needs a replay file";
        else if (argument.starts_with("-") && line.error.empty())
            line.error = "unknown option '" + std::string(argument) + "'";
    }
    return line;
}

std::string usageText(const std::string& program, bool userDataByDefault) {
    // Exactly one of the two folder entries gets this suffix.
    const char* byDefault = " (the default)";
    return "Usage: " + program +
           " [--user-data | --here] [--replay FILE]\n"
           "Mossbrick, a falling-block puzzle game in 3D.\n"
           "\n"
           "  --user-data    keep options.dat, settings.ini, highscore.dat and the\n"
           "                 highscore pages in $XDG_DATA_HOME/mossbrick\n"
           "                 (~/.local/share/mossbrick when XDG_DATA_HOME is unset)" +
           (userDataByDefault ? byDefault : "") +
           "\n"
           "  --here         keep them in the folder the game is started in" +
           (userDataByDefault ? "" : byDefault) +
           "\n"
           "  --replay FILE  watch a recorded game (a file of the replays folder beside\n"
           "                 highscore.dat) instead of the demonstration\n"
           "  -h, --help     show this text and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "The score server of the upload is taken from MOSSBRICK_SCORE_URL when set.\n";
}

std::string versionText() {
    // The std::string comes first because two string literals cannot be added with +.
    return std::string("mossbrick ") + MOSSBRICK_VERSION + "\n";
}

}  // namespace mossbrick
