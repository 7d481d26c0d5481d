#pragma once
// Reading the files the game owns and the ones it is given (options.dat,
// highscore.dat, settings.ini, the help page, the data archive) one checked
// way: only a regular file is read, a read error is reported and never
// thrown, and the caller learns whether the file was missing, read whole or
// there but unreadable. A file that was there but could not be read must not
// be saved over: it may hold the player's only copy of their scores.
#include <filesystem>
#include <string>
#include <string_view>

namespace mossbrick {

struct CheckedFile {
    enum class State {
        kMissing,     // nothing of that name: a first start
        kRead,        // a regular file, read whole into `bytes`
        kUnreadable,  // there, but a folder, a FIFO, a device or a failed read
    };
    State state = State::kMissing;
    std::string bytes;
    // Why an unreadable file was not read ("is a folder", "Permission
    // denied" ...); empty otherwise.
    std::string reason;

    bool read() const { return state == State::kRead; }
    bool unreadable() const { return state == State::kUnreadable; }
};

// Reads `file` whole. A FIFO is never waited on and a device never read.
CheckedFile readRegularFile(const std::filesystem::path& file);

// Checks that `file` is a regular file that can be opened for reading,
// without reading it (for the data archive, which PhysicsFS reads itself).
// `bytes` stays empty.
CheckedFile checkRegularFile(const std::filesystem::path& file);

// "\n <file>: <reason>; <consequence>": the one line a file that could not
// be read is worth.
std::string unreadableFileLine(const std::filesystem::path& file, const CheckedFile& check,
                               std::string_view consequence);

// The files that were there at the start but could not be read. The
// loaders note them; the savers ask before writing, so that a player's
// unreadable file survives the quit. A later load of the same path that
// finds it readable (or missing) forgets it.
void noteUnreadFile(const std::filesystem::path& file);
void forgetUnreadFile(const std::filesystem::path& file);
// True (with the line "\n <name> could not be read at the start; left it
// alone") when `file` was noted: the caller must not save over it.
bool leaveUnreadFileAlone(const std::filesystem::path& file);

}  // namespace mossbrick
