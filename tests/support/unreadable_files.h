#pragma once
// The things a player's machine can have where the game expects one of its
// files: a folder, a FIFO with no writer, and a file the player may not read
// (which only an ordinary user meets: see as_ordinary_user.h). Each comes
// with the reason the game's line gives.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace mossbrick::testing {

struct UnreadableKind {
    const char* name;
    std::string reason;
    // Puts the kind at `path` (nothing may be there); a file holds `bytes`.
    void make(const std::filesystem::path& path, std::string_view bytes) const {
        const std::string kind = name;
        if (kind == "folder") {
            std::filesystem::create_directory(path);
        } else if (kind == "fifo") {
            ::mkfifo(path.c_str(), 0666);
        } else {
            std::ofstream(path, std::ios::binary) << bytes;
            std::filesystem::permissions(path, std::filesystem::perms::none);
        }
    }
};

inline const std::vector<UnreadableKind>& unreadableKinds() {
    static const std::vector<UnreadableKind> kinds = {
        {"folder", "is a folder, not a file"},
        {"fifo", "is a FIFO, not a file"},
        {"mode 000", "Permission denied"},
    };
    return kinds;
}

}  // namespace mossbrick::testing
