#pragma once
// The symbols of the colour-safe blocks: a decal from the symbol atlas on
// the front face of every block, one symbol per colour, in every block
// style that has faces (the wireframe has none). They are a second pass
// over a tile's blocks, so the styles' own drawing stays as it is.
#include "render/geometry/render_modes.h"

namespace mossbrick {

struct Tile;

// Where the symbol of the block in cell (0, 0) of a tile lies, in the
// tile's coordinates: centre and depth of its face towards the viewer, and
// half the edge of the decal. The other cells are shifted by `step` per
// cell: one unit, but less for the metaballs, whose blobs draw together.
struct SymbolPlace {
    float x = 0, y = 0, z = 0;
    float halfSize = 0;
    float step = 1;
};
// False for the wireframe style, which has no faces to put them on. The
// metaballs' blobs lie where their iso scale puts them.
bool symbolPlace(BlockStyle style, float metaballIsoScale, SymbolPlace& place);

// The texture coordinates of colour index `colour` in the atlas (a 4 x 4
// grid, cell i row by row from the top left for colour i); false for the
// colours without a symbol (empty, black, the border's white).
struct SymbolCell {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // top left, bottom right
};
bool symbolCell(int colour, SymbolCell& cell);

// Whether the symbols are drawn (the player's colour-safe look).
void setBlockSymbols(bool shown);

// Draws the symbols of the tile's blocks from the atlas texture `atlas`
// (0: none, so nothing is drawn) on the matrix the tile's blocks are drawn
// on (drawTile's, before the style's own drawing). Needs a current
// context; keeps the OpenGL state as it found it.
void drawTileSymbols(const Tile& tile, BlockStyle style, float metaballIsoScale, unsigned atlas);

}  // namespace mossbrick
