#pragma once
// A fixed, well-filled playfield to look at: the renderer's benchmark and
// screenshot tests draw it in every block style. The same seed always gives
// the same field.
#include <cstdint>
#include <memory>

#include "game/playfield.h"

namespace mossbrick {

// A field (9 x 18 unless told otherwise) whose lower `filledRows` rows are
// packed with resting tiles of every shape, with a falling tile near the
// top, the three previews and a block effect in flight. Draws from rand15
// (it reseeds it).
std::unique_ptr<Playfield> makeShowcaseField(Presentation& view, std::uint32_t seed = 7,
                                             int filledRows = 12, int width = 9, int height = 18);

// Blocks of the field that sit in the grid.
int occupiedCells(const Playfield& field);

}  // namespace mossbrick
