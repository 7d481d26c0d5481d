/*
 * Turns score entries into plain text, one line per entry, so that tests can compare whole entries
 * or lists as strings.
 */
#include "tests/server/entries.h"

#include "common/text_buffer.h"

namespace mossbrick::testing {

std::string describe(const HighscoreEntry& e) {
    // Numbers are written without padding, so five past nine reads as 9:5.
    return "name=" + readText(e.name) + " email=" + readText(e.email) +
           " link=" + readText(e.link) + " avatar=" + readText(e.avatar) +
           " score=" + std::to_string(e.score) + " variant=" + std::to_string(e.game_style) + "," +
           std::to_string(e.game_length) + "," + std::to_string(e.tile_style) + "," +
           std::to_string(e.pwidth) + "," + std::to_string(e.pheight) +
           " date=" + std::to_string(e.year) + "-" + std::to_string(e.month) + "-" +
           std::to_string(e.day) + " " + std::to_string(e.hour) + ":" + std::to_string(e.minute);
}

std::vector<std::string> describe(const std::vector<StoredEntry>& entries) {
    std::vector<std::string> lines;
    // Each StoredEntry goes through the single-entry overload, so its id and verified mark do not
    // appear in the line.
    for (const StoredEntry& e : entries) lines.push_back(describe(e));
    return lines;
}

std::vector<std::string> names(const std::vector<StoredEntry>& entries) {
    std::vector<std::string> list;
    for (const StoredEntry& e : entries) list.push_back(readText(e.name));
    return list;
}

}  // namespace mossbrick::testing
