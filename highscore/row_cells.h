#pragma once
// The four cells of one highscore row (place, name, score, date), shared by
// both highscore pages and by the score server's pages.
#include <string>

#include "highscore/highscore_entry.h"

namespace mossbrick {

// For place p (counted from 1):
//   \n<td align="center">p</td>\n<td>name</td>\n<td align="right">score</td>
//   \n<td align="center">DD.MM.YYYY HH:MM</td>
// The name is HTML-escaped; date parts shorter than two digits get a leading 0.
std::string highscoreRowCells(int place, const HighscoreEntry& entry);

}  // namespace mossbrick
