#pragma once
// Display lists of whole tiles for the styles whose shape changes only with
// the tile's blocks: beveled boxes, spheres, and spheres with tubes. A list
// is compiled the first time a tile shape is drawn and replayed for every
// tile of that shape until its blocks, colours or the style's options
// change; tiles of the same shape share one list.
#include <functional>

#include "render/geometry/tile_mesh.h"

namespace mossbrick {

// Replays the list for `key`, compiling it from `emit` (immediate-mode
// drawing) first when there is none.
void callTileList(const TileMeshKey& key, const std::function<void()>& emit);

// The lists went with their GL context; forget them without deleting.
void forgetTileLists();

// Lists held now (for the tests).
int tileListCount();

}  // namespace mossbrick
