#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

// mkstemp replaces these six characters with letters and digits.
constexpr std::string_view kTemporarySuffix = "XXXXXX";

std::string temporaryPrefix(const fs::path& file) {
    return "." + file.filename().string() + ".";
}

// The file a save must replace: a symbolic link is followed to the file it
// names, so the save writes through the link instead of replacing the link.
// Nothing when the links loop or cannot be read.
std::optional<fs::path> followLinks(fs::path path) {
    // The same bound as the kernel's, so a loop of links ends.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

bool isOurTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTemporarySuffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        char c = name[i];
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

// Removes what earlier saves of this file left behind when they were killed
// between creating their temporary file and renaming it. A save that is
// running holds a lock on its temporary file, so only abandoned ones go.
void removeAbandonedTemporaries(const fs::path& folder, const fs::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        if (!isOurTemporaryName(candidate.filename().string(), prefix)) continue;
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
            lstat(candidate.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev) {
            ::unlink(candidate.c_str());
        }
        ::close(fd);
    }
}

// Creates and locks a fresh temporary file in the folder. The lock marks it
// as in use for removeAbandonedTemporaries of a save running at the same time.
int createLockedTemporary(std::string& name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string pattern = name;
        int fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info;
        // Between mkostemp and the lock another save may have taken the
        // new file for abandoned and removed it; then make another.
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0) {
            name = pattern;
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view data) {
    const std::optional<fs::path> followed = followLinks(path);
    if (!followed) return false;
    const fs::path& target = *followed;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    removeAbandonedTemporaries(folder, target);
    // Saves made before the file became a link left theirs beside the link.
    if (target != path) {
        fs::path linkFolder = path.parent_path();
        removeAbandonedTemporaries(linkFolder.empty() ? fs::path(".") : linkFolder, path);
    }

    std::string name =
        (folder / (temporaryPrefix(target) + std::string(kTemporarySuffix))).string();
    int fd = createLockedTemporary(name);
    if (fd < 0) return false;

    // The new file keeps the permissions of the one it replaces; a new file
    // is an ordinary user file, readable by others.
    mode_t mode = 0644;
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 0777;

    bool ok = true;
    std::size_t written = 0;
    while (ok && written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0) {
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    if (ok) ok = fchmod(fd, mode) == 0;
    if (ok) ok = fsync(fd) == 0;
    // The rename happens while the lock is still held, so no other save can
    // take the finished file for abandoned.
    if (ok) ok = std::rename(name.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(name.c_str());
    // The data is on disk by now (fsync), so the close cannot lose it.
    ::close(fd);
    return ok;
}

}  // namespace mossbrick
