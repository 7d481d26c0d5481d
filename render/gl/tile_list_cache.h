#pragma once
// Display lists of whole tiles for the styles whose shape changes only with
// the tile's blocks: beveled boxes, spheres, and spheres with tubes. A list
// is compiled the first time a tile shape is drawn and replayed for every
// tile of that shape until its blocks, colours or the style's options
// change; tiles of the same shape share one list. The lists of one GL
// context (a part of GlContextObjects, render/gl/gl_context_objects.h).
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "render/geometry/tile_mesh.h"

namespace mossbrick {

class TileListCache {
  public:
    // Replays the list for `key`, compiling it from `emit` (immediate-mode
    // drawing) first when there is none. Needs the cache's context current.
    void call(const TileMeshKey& key, const std::function<void()>& emit);

    // Lists held now.
    int count() const { return static_cast<int>(lists_.size()); }

    // Deletes every list; only while their context is current.
    void deleteLists();

  private:
    struct TileList {
        unsigned name = 0;
        std::uint64_t lastUse = 0;
    };
    void dropLeastRecent();

    std::unordered_map<TileMeshKey, TileList, TileMeshKeyHash> lists_;
    std::uint64_t uses_ = 0;
};

}  // namespace mossbrick
