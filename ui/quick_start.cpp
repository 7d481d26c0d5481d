/*
 * Turns a start command into five option values and then starts a game; the record is written
 * before startGame runs.
 */
#include "ui/quick_start.h"

#include "game/game.h"
#include "options/options.h"

namespace mossbrick {

void applyQuickStart(Options& record, QuickStart start) {
    struct Variant {
        int style, length, tiles, width, height;
    };
    // These values are ColorTetris as they stand. NormalTetris and Tintrow change only the style,
    // while Puzzle replaces all five.
    Variant v{1, 1, 1, 1, 1};
    switch (start) {
        case QuickStart::NormalTetris:
            v.style = 0;
            break;
        case QuickStart::ColorTetris:
            break;
        case QuickStart::Tintrow:
            v.style = 2;
            break;
        case QuickStart::Puzzle:
            v = {3, 3, 2, 1, 2};
            break;
    }
    record.game_style = v.style;
    record.game_length = v.length;
    record.tile_style = v.tiles;
    record.pwidth = v.width;
    record.pheight = v.height;
}

void startQuickGame(Game& game, QuickStart start) {
    applyQuickStart(options, start);
    game.startGame(false);
}

}  // namespace mossbrick
