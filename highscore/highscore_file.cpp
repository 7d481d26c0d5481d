/*
 * Moves the highscore table between memory and its file, guarded by a CRC-32 at the front of the
 * file. Loading reads the whole file, copies the entries into the table and only then compares
 * their checksum with the stored one; on a mismatch the file is copied aside and the table
 * emptied. Saving builds the same layout in memory and hands it to an atomic write. A file that
 * could not be read is noted at the load, and the save checks that note first, which matters
 * because the table's destructor also saves.
 */
#include "highscore/highscore_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/atomic_file.h"
#include "common/checked_file.h"
#include "common/log.h"

namespace mossbrick {
namespace {

constexpr std::size_t kChecksumSize = 4;
// However large the table, the loading bar takes at most this many steps.
constexpr std::size_t kMostLoadingSteps = 200;

// An empty table may pass a null pointer: the loop is then skipped and the CRC of no bytes, 0,
// comes back.
std::uint32_t crcOf(const void* bytes, std::size_t size) {
    // zlib computes the reflected 0xEDB88320 CRC with the initial value and
    // final complement; its table is built once inside zlib, but the game
    // has always announced the step.
    logConsole("\ncreating crc32 table.");
    logConsole(" done.");
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = static_cast<const Bytef*>(bytes);
    // crc32 takes a uInt length; feed it in pieces for very large tables.
    while (size > 0) {
        uInt piece = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        crc = crc32(crc, data, piece);
        data += piece;
        size -= piece;
    }
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t readLittleEndian32(const std::string& bytes) {
    // A file shorter than four bytes gives 0, which is also the CRC of no entries, so
    // loadHighscores takes it as an empty table.
    if (bytes.size() < kChecksumSize) return 0;
    std::uint32_t value = 0;
    // Starts at the highest byte: 78 56 34 12 in the file gives 0x12345678. Without the unsigned
    // cast a byte of 0x80 or more would be sign-extended where char is signed and would spoil the
    // bits above it.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void appendLittleEndian32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL: an older copy of that name is never replaced.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t written = 0;
    // A write may take fewer bytes than asked for, so the loop goes on from where the last call
    // stopped.
    while (ok && written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    // A copy counts only when sync and close both succeed; otherwise the partial file is removed
    // so that it does not occupy a backup name.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

constexpr std::string_view kBrokenWarning =
    "\n WARNING: highscore - file broken or more probably manipulated. sorry, but i must clear "
    "the highscore table. you may backup the file \"highscore.dat\" NOW WHILE THE GAME IS STILL "
    "RUNNING and send it to the programmer(for email-adress look at readme.txt)  if you wish to "
    "get your highscores back and think that it is not your fault.";

}  // namespace

std::uint32_t highscoreChecksum(const HighscoreTable& table) {
    return crcOf(table.entries.data(), table.entries.size() * kHighscoreEntrySize);
}

std::optional<std::filesystem::path> backupBrokenFile(const std::filesystem::path& file,
                                                      std::string_view bytes) {
    const std::string base = file.string() + ".broken";
    for (int number = 0; number < 10000; ++number) {
        std::filesystem::path copy = number == 0 ? base : base + "." + std::to_string(number);
        if (writeNewFile(copy, bytes)) return copy;
        // Only a taken name moves on to the next number; after another error, such as a denied
        // permission, the search ends.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void loadHighscores(HighscoreTable& table, LoadingProgress& progress) {
    const std::string fileName = table.file().filename().string();
    progress.begin("loading highscores..");

    std::size_t count = 0;
    forgetUnreadFile(table.file());
    const CheckedFile file = readRegularFile(table.file());
    if (file.unreadable()) {
        // The player's scores may be in there: the quit must not replace
        // them with an empty table.
        noteUnreadFile(table.file());
        logError(unreadableFileLine(fileName, file,
                                    "starting with an empty table and leaving the file alone"));
    } else if (!file.read()) {
        logError("\n could not open and load  " + fileName);
    } else {
        const std::string& bytes = file.bytes;
        const std::uint32_t stored = readLittleEndian32(bytes);
        // A file of 1046 bytes holds (1046 - 4) / 516 = 2 entries, and 10 bytes are ignored. The
        // size is tested first because the unsigned subtraction would wrap below 4 bytes.
        count =
            bytes.size() < kChecksumSize ? 0 : (bytes.size() - kChecksumSize) / kHighscoreEntrySize;

        // The bar moves in chunks: a repaint per entry made a large table
        // take many seconds.
        const std::size_t chunk = (count + kMostLoadingSteps - 1) / kMostLoadingSteps;
        // Both divisions round up: 450 entries give chunks of 3 and 150 steps; 201 give chunks of
        // 2 and 101 steps, the last chunk holding one entry. Without entries chunk is 0, which
        // must not become a divisor.
        const std::size_t steps = chunk == 0 ? 0 : (count + chunk - 1) / chunk;
        progress.setRange(1, static_cast<int>(steps));
        logConsole("\nloading highscores:");
        table.entries.resize(count);
        for (std::size_t done = 0; done < count;) {
            const std::size_t piece = std::min(chunk, count - done);
            std::memcpy(static_cast<void*>(table.entries.data() + done),
                        bytes.data() + kChecksumSize + done * kHighscoreEntrySize,
                        piece * kHighscoreEntrySize);
            done += piece;
            progress.step();
            logConsole(std::string(piece, '*'));
        }

        // The checksum is taken over the entries now in the table, so ignored trailing bytes do
        // not affect it.
        if (highscoreChecksum(table) == stored) {
            logConsole("\n " + std::to_string(count) + " highscores loaded from " + fileName);
        } else {
            // Keep the player's only copy before the table is emptied: the next
            // save would otherwise overwrite it.
            std::optional<std::filesystem::path> copy = backupBrokenFile(table.file(), bytes);
            logError(kBrokenWarning);
            if (copy) {
                logError("\n the broken file was copied to " + copy->filename().string());
            } else {
                logError("\n could NOT copy the broken file " + fileName +
                         " aside; copy it yourself before the game saves again");
            }
            table.entries.clear();
        }
    }
    progress.finish(std::to_string(count) + " highscores geladen.");
}

bool saveHighscores(const HighscoreTable& table) {
    if (leaveUnreadFileAlone(table.file())) return false;
    const std::size_t size = table.entries.size() * kHighscoreEntrySize;
    const std::uint32_t checksum = highscoreChecksum(table);
    logConsole("\nsize of highscorefile:" + std::to_string(size));

    std::string bytes;
    bytes.reserve(kChecksumSize + size);
    appendLittleEndian32(bytes, checksum);
    bytes.append(reinterpret_cast<const char*>(table.entries.data()), size);

    const std::string fileName = table.file().filename().string();
    // The empty path is tested first, so a table kept only in memory does not reach the write; it
    // gets the error line and false.
    if (table.file().empty() || !writeFileAtomically(table.file(), bytes)) {
        logError("\n could NOT save highscores to " + fileName);
        return false;
    }
    logConsole("\n highscores saved to " + fileName);
    return true;
}

}  // namespace mossbrick
