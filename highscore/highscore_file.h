#pragma once
// highscore.dat: a CRC-32 of the entry bytes (4 bytes, little-endian), then
// the entries in table order, 516 bytes each. There is no count: it follows
// from the file size, and trailing bytes short of a whole entry are ignored.
// An empty table is 4 zero bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "common/loading_progress.h"
#include "highscore/highscore_table.h"

namespace mossbrick {

// Fills the table (empty on entry) from its file, reporting one progress step
// per entry, or per chunk of entries in a table of more than 200 (the bar
// takes at most 200 steps). A missing file leaves the table empty with an
// error line. A file that is there but cannot be read (a folder, a FIFO, no
// permission) leaves it empty with one line naming the file and why, and
// notes it unread (common/checked_file.h). A file whose checksum does not
// match is first copied beside itself (see backupBrokenFile) and the table
// is emptied, with the warning and a line naming the copy.
void loadHighscores(HighscoreTable& table, LoadingProgress& progress);

// Writes the table to its file through a temporary file: when that fails the
// old file stays whole, the error line is logged and false returned. A file
// noted unread at the load is not written: one line says it was left alone.
bool saveHighscores(const HighscoreTable& table);

// The common CRC-32 (zlib's) of the table's entry bytes.
std::uint32_t highscoreChecksum(const HighscoreTable& table);

// Copies `bytes` to "<file>.broken", or ".broken.1", ".broken.2", ... when
// that name is taken, never replacing an older copy. Returns the copy's path,
// or nothing when no copy could be written.
std::optional<std::filesystem::path> backupBrokenFile(const std::filesystem::path& file,
                                                      std::string_view bytes);

}  // namespace mossbrick
