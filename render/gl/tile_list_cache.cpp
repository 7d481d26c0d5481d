#include "render/gl/tile_list_cache.h"

#include <GL/glew.h>
#include <malloc.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace mossbrick {
namespace {

// The process's heap in use, the driver's part of it included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

// The driver's first list in a context sets up a vertex store of its own
// (Mesa: about a megabyte) that stays whatever the lists hold: made with a
// list of one vertex beforehand, it is not counted against a tile.
void TileListCache::primeTheDriver() {
    if (primed_) return;
    const GLuint name = glGenLists(1);
    glNewList(name, GL_COMPILE);
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    glEndList();
    glDeleteLists(name, 1);
    primed_ = true;
}

void TileListCache::dropLeastRecentBeyond(std::size_t keep) {
    std::vector<std::pair<std::uint64_t, TileMeshKey>> byAge;
    byAge.reserve(lists_.size());
    for (const auto& [key, list] : lists_) byAge.emplace_back(list.lastUse, key);
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUse, key] : byAge) {
        if (held_ <= keep) break;
        const auto found = lists_.find(key);
        glDeleteLists(found->second.name, 1);
        held_ -= found->second.bytes;
        lists_.erase(found);
    }
    // The driver's freed list memory lies between blocks still in use,
    // where the allocator would keep it resident for good: the
    // demonstration's size kept creeping up by tens of megabytes an hour.
    malloc_trim(0);
}

void TileListCache::call(const TileMeshKey& key, const std::function<void()>& emit) {
    auto found = lists_.find(key);
    if (found == lists_.end()) {
        primeTheDriver();
        TileList made;
        const std::size_t before = heapInUse();
        made.name = glGenLists(1);
        glNewList(made.name, GL_COMPILE);
        emit();
        glEndList();
        const std::size_t after = heapInUse();
        // Other threads (the sound, the rasteriser) may free meanwhile.
        made.bytes = after > before ? after - before : 0;
        if (held_ + made.bytes > budget_) dropLeastRecentBeyond(budget_ / 2);
        held_ += made.bytes;
        found = lists_.emplace(key, made).first;
    }
    found->second.lastUse = ++uses_;
    glCallList(found->second.name);
}

void TileListCache::deleteLists() {
    for (const auto& [key, list] : lists_) glDeleteLists(list.name, 1);
    lists_.clear();
    held_ = 0;
}

}  // namespace mossbrick
