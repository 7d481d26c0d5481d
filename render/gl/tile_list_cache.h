#pragma once
// Display lists of whole tiles for the styles whose shape changes only with
// the tile's blocks: beveled boxes, spheres, and spheres with tubes. A list
// is compiled the first time a tile shape is drawn and replayed for every
// tile of that shape until its blocks, colours or the style's options
// change; tiles of the same shape share one list. The lists of one GL
// context (a part of GlContextObjects, render/gl/gl_context_objects.h).
//
// The lists are bounded by the memory they hold, not by their number: a
// list of fine spheres holds ten times what a beveled tile's does. What a
// list holds is what the heap grew by while it was compiled (the driver
// keeps a list's vertices in memory it allocates with malloc).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "render/geometry/tile_mesh.h"

namespace mossbrick {

class TileListCache {
  public:
    // More than the shapes of any field at once, little beside the textures.
    // The process grows by more than the lists' own bytes (the allocator
    // keeps what the lists that went leave behind): with 16 MB the fast
    // demonstration grew by 27 MB in its first ten minutes, with 4 MB by
    // 17 MB, and its frame does not need more.
    static constexpr std::size_t kBudgetBytes = 4u << 20;

    explicit TileListCache(std::size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}

    // Replays the list for `key`, compiling it from `emit` (immediate-mode
    // drawing) first when there is none. Needs the cache's context current.
    // Once the lists hold more than the budget, the least recently used go
    // until they hold half of it.
    void call(const TileMeshKey& key, const std::function<void()>& emit);

    // Lists held now and the bytes they hold.
    int count() const { return static_cast<int>(lists_.size()); }
    std::size_t bytes() const { return held_; }
    void setBudget(std::size_t bytes) { budget_ = bytes; }

    // Deletes every list; only while their context is current.
    void deleteLists();

  private:
    struct TileList {
        unsigned name = 0;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };
    void primeTheDriver();
    void dropLeastRecentBeyond(std::size_t keep);

    std::unordered_map<TileMeshKey, TileList, TileMeshKeyHash> lists_;
    std::uint64_t uses_ = 0;
    std::size_t held_ = 0;
    std::size_t budget_;
    bool primed_ = false;  // the driver has compiled a list in this context
};

}  // namespace mossbrick
