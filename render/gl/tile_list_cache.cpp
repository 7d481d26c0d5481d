#include "render/gl/tile_list_cache.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

namespace mossbrick {
namespace {

// More shapes than any field shows at once; beyond it the half used least
// recently goes.
constexpr std::size_t kMostLists = 2048;

}  // namespace

void TileListCache::dropLeastRecent() {
    std::vector<std::uint64_t> stamps;
    stamps.reserve(lists_.size());
    for (const auto& [key, list] : lists_) stamps.push_back(list.lastUse);
    auto middle = stamps.begin() + static_cast<std::ptrdiff_t>(stamps.size() / 2);
    std::nth_element(stamps.begin(), middle, stamps.end());
    const std::uint64_t keepFrom = *middle;
    for (auto it = lists_.begin(); it != lists_.end();) {
        if (it->second.lastUse < keepFrom) {
            glDeleteLists(it->second.name, 1);
            it = lists_.erase(it);
        } else {
            ++it;
        }
    }
}

void TileListCache::call(const TileMeshKey& key, const std::function<void()>& emit) {
    auto found = lists_.find(key);
    if (found == lists_.end()) {
        if (lists_.size() >= kMostLists) dropLeastRecent();
        TileList made;
        made.name = glGenLists(1);
        glNewList(made.name, GL_COMPILE);
        emit();
        glEndList();
        found = lists_.emplace(key, made).first;
    }
    found->second.lastUse = ++uses_;
    glCallList(found->second.name);
}

void TileListCache::deleteLists() {
    for (const auto& [key, list] : lists_) glDeleteLists(list.name, 1);
    lists_.clear();
}

}  // namespace mossbrick
