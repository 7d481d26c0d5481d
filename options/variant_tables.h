#pragma once
// The numbers and names behind the five variant indices of the options
// record (game_style, game_length, tile_style, pwidth, pheight). Stored
// indices come straight from options.dat, so every lookup clamps into its
// table instead of trusting them.
#include <array>
#include <string_view>

namespace mossbrick {

struct GameVariantTables {
    std::array<int, 4> widths{6, 9, 12, 15};
    std::array<std::string_view, 4> widthNames{"small", "medium wide", "wide", "extra wide"};
    std::array<int, 4> heights{12, 18, 24, 30};
    std::array<std::string_view, 4> heightNames{"low", "medium high", "high", "extra high"};
    std::array<int, 3> tileCounts{3, 7, 22};
    std::array<std::string_view, 3> tileSetNames{"simple", "normal", "komplex"};
    std::array<std::string_view, 4> lengthNames{"short", "medium long", "long", ""};
    std::array<std::string_view, 4> styleNames{"classic tetris", "color tetris", "tintrow", ""};

    int width(int index) const;
    int height(int index) const;
    int tileCount(int index) const;
    std::string_view widthName(int index) const;
    std::string_view heightName(int index) const;
    std::string_view tileSetName(int index) const;
    std::string_view lengthName(int index) const;
    std::string_view styleName(int index) const;
};

extern const GameVariantTables variantTables;

// Game styles and the puzzle length, as the rules test them.
enum GameStyle : int { kClassicTetris = 0, kColorTetris = 1, kTintrow = 2, kPuzzleStyle = 3 };
constexpr int kPuzzleLength = 3;
// Entries of the length table: short, medium long, long and the puzzle pace.
constexpr int kLengthCount = 4;

// Keeps a stored index inside a table of the given size: out-of-range values
// take the nearest end.
int clampIndex(int index, int size);

}  // namespace mossbrick
