/*
 * Works out where the player's files live, makes that folder the working folder, and finds the
 * help page to show. The empty path from userDataFolder is the value enterUserDataFolder turns
 * into an error text. The names from helpPageNames are relative to a help folder, and findHelpPage
 * joins one such name to each place it searches. Problems come back as an empty path, false or a
 * log line.
 */
#include "common/user_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/checked_file.h"
#include "common/log.h"

#ifndef MOSSBRICK_INSTALLED_DATA_DIR
#define MOSSBRICK_INSTALLED_DATA_DIR "/usr/share/mossbrick"
#endif

namespace mossbrick {

namespace fs = std::filesystem;

fs::path userDataFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME counts as unset: "data" with HOME "/home/player" gives
    // "/home/player/.local/share/mossbrick".
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "mossbrick";
    if (home && *home && fs::path(home).is_absolute())
        return fs::path(home) / ".local/share/mossbrick";
    return {};
}

bool enterUserDataFolder(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder for the player's files: neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot create " + folder.string() + ": " + failure.message();
        return false;
    }
    // Only the player needs to read their scores and settings.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, failure);
    // This moves the whole process, so findHelpPage's relative "data/help" is looked up in this
    // folder from here on.
    if (chdir(folder.c_str()) != 0) {
        error = "cannot work in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::vector<std::string> helpPageNames(const std::string& language) {
    // A language is a folder name of letters only: nothing from the
    // environment climbs out of the help folder.
    const bool plain = !language.empty() && language.find_first_not_of(
                                                "abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    // "de" passes and gives two names; "pt_BR" fails on its capitals and underscore and gives the
    // English page only.
    if (!plain) return {"index.html"};
    return {language + "/index.html", "index.html"};
}

fs::path findHelpPage(const fs::path& programFile, const std::string& page) {
    // "/proc/self/exe" and relative names are resolved to the program's
    // real folder first.
    std::error_code failure;
    const fs::path program = fs::weakly_canonical(programFile, failure);
    const fs::path candidates[] = {
        fs::path("data/help") / page,
        program.parent_path() / "../share/mossbrick/help" / page,
        fs::path(MOSSBRICK_INSTALLED_DATA_DIR) / "help" / page,
    };
    for (const fs::path& page : candidates) {
        const CheckedFile check = checkRegularFile(page);
        // The program's folder is already canonical, so folding ".." as text is correct:
        // "/opt/bin/../share" becomes "/opt/share".
        if (check.read()) return page.lexically_normal();
        if (check.unreadable())
            logError(unreadableFileLine(page.lexically_normal(), check, "looking further"));
    }
    return {};
}

}  // namespace mossbrick
