// The quick-start games: each start command writes the five variant members
// of the options record, then starts a player's game. The game window's
// "Start" menu and the main window's quick-start buttons share them.
#pragma once

namespace mossbrick {

class Game;
struct Options;

enum class QuickStart { NormalTetris, ColorTetris, Tintrow, Puzzle };

// Writes game_style, game_length, tile_style, pwidth and pheight.
void applyQuickStart(Options& record, QuickStart start);

// applyQuickStart on the global record, then the common start of a player's
// game (no demonstration).
void startQuickGame(Game& game, QuickStart start);

}  // namespace mossbrick
