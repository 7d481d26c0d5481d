/*
 * Builds the HTML cells of one highscore row; the name is the one free text among them, so it
 * alone passes through escapeHtml.
 */
#include "highscore/row_cells.h"

#include "common/text_buffer.h"
#include "highscore/html_text.h"

namespace mossbrick {
namespace {

// Pads but does not cut: 7 becomes "07" and 2024 stays "2024", so the year can go through it too.
std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, "0");
    return text;
}

}  // namespace

std::string highscoreRowCells(int place, const HighscoreEntry& entry) {
    std::string cells;
    cells += "\n<td align=\"center\">" + std::to_string(place) + "</td>";
    cells += "\n<td>" + escapeHtml(readText(entry.name)) + "</td>";
    cells += "\n<td align=\"right\">" + std::to_string(entry.score) + "</td>";
    cells += "\n<td align=\"center\">" + twoDigits(entry.day) + "." + twoDigits(entry.month) + "." +
             twoDigits(entry.year) + " " + twoDigits(entry.hour) + ":" + twoDigits(entry.minute) +
             "</td>";
    return cells;
}

}  // namespace mossbrick
