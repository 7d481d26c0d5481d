/*
 * Derives a replay's file name from its highscore entry and checks whether that file exists in a
 * folder, so the name alone ties the two together.
 */
#include "highscore/replay_names.h"

#include <zlib.h>

#include <cstdio>
#include <system_error>

#include "common/text_buffer.h"

namespace mossbrick {

std::string replayFileName(const HighscoreEntry& entry) {
    const std::string name = readText(entry.name);
    // The player's name enters only as a CRC in hex digits, so its characters do not reach the
    // file name.
    const auto nameCrc = static_cast<unsigned long>(
        crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d-s%d-v%d%d%d%d%d-%08lx%s",
                  entry.year, entry.month, entry.day, entry.hour, entry.minute, entry.score,
                  entry.game_style, entry.game_length, entry.tile_style, entry.pwidth,
                  entry.pheight, nameCrc, kReplaySuffix);
    return buffer;
}

ReplayLookup replaysIn(const std::filesystem::path& folder) {
    // The folder is captured by value because the lookup outlives this call; with the error_code a
    // failed check counts as no replay instead of throwing.
    return [folder](const HighscoreEntry& entry) {
        std::error_code error;
        return std::filesystem::is_regular_file(folder / replayFileName(entry), error);
    };
}

}  // namespace mossbrick
