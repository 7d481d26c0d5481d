/*
 * Reads whole files into memory while telling a missing file from one that exists but cannot be
 * read, and keeps a process-wide set of the unreadable ones. Both the reading and the checking
 * function go through one opening step, which accepts only regular files and puts its verdict in a
 * CheckedFile. Code that saves can ask the set whether to leave a file untouched; a mutex guards
 * every access to it.
 */
#include "common/checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "common/log.h"

namespace mossbrick {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

CheckedFile unreadable(std::string reason) {
    CheckedFile result;
    result.state = CheckedFile::State::kUnreadable;
    result.reason = std::move(reason);
    return result;
}

// Closes the descriptor on every return path. It may hold the -1 of a failed open, and it cannot
// be copied because two owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Opens `file` for reading if it is a regular file; `check` says what was
// found. O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
int openChecked(const std::filesystem::path& file, CheckedFile& check) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A missing file, or a link whose target is missing, gives a default CheckedFile with no
        // reason set.
        if (error == ENOENT) {
            check = CheckedFile{};
        } else {
            check = unreadable(std::strerror(error));
        }
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // The reason is built before the close, which could change errno.
        check = unreadable(std::strerror(errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        check = unreadable(kindOf(info.st_mode));
        ::close(fd);
        return -1;
    }
    check.state = CheckedFile::State::kRead;
    return fd;
}

}  // namespace

CheckedFile readRegularFile(const std::filesystem::path& file) {
    CheckedFile result;
    Descriptor fd(openChecked(file, result));
    if (fd.get() < 0) return result;
    struct stat info;
    // The size is only a hint for reserving memory; the loop reads until end of file, so a file
    // that grows meanwhile is still read on.
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0)
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char piece[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), piece, sizeof piece);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // Replaces the whole result, so bytes read before the error are dropped.
            result = unreadable(std::strerror(errno));
            return result;
        }
        result.bytes.append(piece, static_cast<std::size_t>(got));
    }
    return result;
}

CheckedFile checkRegularFile(const std::filesystem::path& file) {
    CheckedFile result;
    // Held only to be closed; kRead here means opened and regular, with no byte read.
    Descriptor fd(openChecked(file, result));
    return result;
}

std::string unreadableFileLine(const std::filesystem::path& file, const CheckedFile& check,
                               std::string_view consequence) {
    return "\n " + file.string() + ": " + check.reason + "; " + std::string(consequence);
}

namespace {

struct UnreadFiles {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};

// Never destroyed: options.dat is saved by a static object at exit, which
// may run after this file's statics are gone.
UnreadFiles& unreadFiles() {
    static UnreadFiles* files = new UnreadFiles;
    return *files;
}

}  // namespace

void noteUnreadFile(const std::filesystem::path& file) {
    std::lock_guard lock(unreadFiles().mutex);
    // Normalised by text alone: "a/./b" matches "a/b", but a relative and an absolute path to one
    // file stay different entries.
    unreadFiles().paths.insert(file.lexically_normal());
}

void forgetUnreadFile(const std::filesystem::path& file) {
    std::lock_guard lock(unreadFiles().mutex);
    unreadFiles().paths.erase(file.lexically_normal());
}

bool leaveUnreadFileAlone(const std::filesystem::path& file) {
    {
        std::lock_guard lock(unreadFiles().mutex);
        if (!unreadFiles().paths.contains(file.lexically_normal())) return false;
    }
    logError("\n " + file.filename().string() + " could not be read at the start; left it alone");
    return true;
}

}  // namespace mossbrick
