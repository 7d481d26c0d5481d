#pragma once
// The metaball surface sent to OpenGL: one tile as a soft body in its place
// (block style 6). The reflective body is Metaballs::drawReflective. Both
// need a current GL context.

namespace mossbrick {

class Metaballs;
struct Tile;

// Draws `tile` as one body over its 3 x 3 cells, in the current modelview
// (tile-local cells, as drawTile sets it up). Loads the tile into `balls`.
void drawMetaballTile(Metaballs& balls, const Tile& tile);

}  // namespace mossbrick
