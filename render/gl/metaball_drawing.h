#pragma once
// The metaball surface sent to OpenGL: one tile as a soft body in its place
// (block style 6). The reflective body is Metaballs::drawReflective. Both
// need a current GL context.
#include <vector>

namespace mossbrick {

class Metaballs;
struct Tile;

// One tile whose surface a frame is about to draw, and the cubes a side
// its level of detail asks for.
struct MetaballTileJob {
    const Tile* tile;
    int cubes;
};

// Polygonises the surfaces of `jobs` at once, on the worker pool and this
// thread, for the drawMetaballTile calls that follow (each takes its tile's
// surface once). Needs no GL context.
void prepareMetaballTiles(const Metaballs& balls, const std::vector<MetaballTileJob>& jobs);
// Drops what was prepared and not drawn: a tile made later at the same
// address is another tile.
void forgetPreparedMetaballTiles();

// Draws `tile` as one body over its 3 x 3 cells, in the current modelview
// (tile-local cells, as drawTile sets it up): the surface prepared for it,
// or one made now (at the full grid) when there is none. Loads the tile
// into `balls`.
void drawMetaballTile(Metaballs& balls, const Tile& tile);

}  // namespace mossbrick
