#pragma once
// Where the player's files live. Started plainly, the game keeps options.dat,
// highscore.dat and the highscore pages in its working folder; started from
// the desktop entry (`--user-data`) it works in the player's data folder
// instead, so the files no longer depend on where the menu started it.
#include <filesystem>
#include <string>
#include <vector>

namespace mossbrick {

// $XDG_DATA_HOME/mossbrick, or $HOME/.local/share/mossbrick when
// XDG_DATA_HOME is unset, empty or not absolute (as the XDG base directory
// rules say). Empty when neither gives an absolute folder. The arguments are
// the values of the two environment variables (null when unset).
std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home);

// Creates `folder` (with its parents, private to the player) and makes it
// the working folder. On failure returns false and sets `error` to a line
// that names the folder and the reason.
bool enterUserDataFolder(const std::filesystem::path& folder, std::string& error);

// The help page: "data/help/index.html" in the working folder when it is
// there, otherwise the installed copy beside the program
// (<program folder>/../share/mossbrick/help/index.html), otherwise the copy
// of the install prefix the game was built for. Empty when none exists. A
// candidate that is there but cannot be read (a folder, a FIFO, no
// permission) is one line in the error log, and the next one is tried.
// `page` names the page inside the help folder: "index.html" is the English
// one, "<lang>/index.html" a translation.
std::filesystem::path findHelpPage(const std::filesystem::path& programFile,
                                   const std::string& page = "index.html");

// The help pages for the player's language `language` ("de"; empty for
// English), best first: the translated page, then the English one.
std::vector<std::string> helpPageNames(const std::string& language);

}  // namespace mossbrick
