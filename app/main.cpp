// Mossbrick: a falling-block puzzle game in 3D.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/game_view.h"
#include "app/main_loop.h"
#include "app/replay_watching.h"
#include "app/startup.h"
#include "common/log.h"
#include "common/user_files.h"
#include "options/options_file.h"

namespace {

// Saves the options whenever the program ends normally: after the main loop
// and after the quit routine alike.
mossbrick::SaveOptionsAtExit saveOptionsAtExit;

// Moves into the player's data folder. The program's own file is named by
// argv[0] relative to the old working folder, so it is made absolute first:
// the data archive is read from it.
void enterPlayersFolder(char*& argv0, std::string& absoluteArgv0) {
    std::error_code failure;
    if (argv0 && std::filesystem::is_regular_file(argv0, failure)) {
        absoluteArgv0 = std::filesystem::absolute(argv0, failure).string();
        if (!failure) argv0 = absoluteArgv0.data();
    }
    const auto folder =
        mossbrick::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::string error;
    if (mossbrick::enterUserDataFolder(folder, error))
        mossbrick::logConsole("\nplayer's files in " + folder.string());
    else
        mossbrick::logError("\n" + error + "; keeping the files in the working folder");
}

}  // namespace

int main(int argc, char** argv) {
    const mossbrick::CommandLine line =
        mossbrick::parseCommandLine(argc, argv, mossbrick::userDataIsDefault());
    const std::string program = argc > 0 && argv[0] ? argv[0] : "mossbrick";
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
                     line.error.c_str(), program.c_str());
        return 64;  // EX_USAGE: 2 already means that audio could not start
    }
    if (line.help) {
        std::fputs(mossbrick::usageText(program, mossbrick::userDataIsDefault()).c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::fputs(mossbrick::versionText().c_str(), stdout);
        return 0;
    }
    // Named from where the game was started, before it may move.
    std::error_code failure;
    const std::filesystem::path replay = line.replayFile.empty()
                                             ? std::filesystem::path()
                                             : std::filesystem::absolute(line.replayFile, failure);
    std::string absoluteArgv0;
    if (line.userData && argc > 0) enterPlayersFolder(argv[0], absoluteArgv0);

    mossbrick::startUp(argc, argv);
    if (!replay.empty() && mossbrick::gameView)
        mossbrick::watchReplayFile(*mossbrick::gameView, replay);
    mossbrick::runMainLoop();
    return 0;
}
