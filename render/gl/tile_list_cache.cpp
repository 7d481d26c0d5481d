#include "render/gl/tile_list_cache.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mossbrick {
namespace {

// More shapes than any field shows at once; beyond it the half used least
// recently goes.
constexpr std::size_t kMostLists = 2048;

struct TileList {
    GLuint name = 0;
    std::uint64_t lastUse = 0;
};

std::unordered_map<TileMeshKey, TileList, TileMeshKeyHash> lists;
std::uint64_t uses = 0;

void dropLeastRecent() {
    std::vector<std::uint64_t> stamps;
    stamps.reserve(lists.size());
    for (const auto& [key, list] : lists) stamps.push_back(list.lastUse);
    auto middle = stamps.begin() + static_cast<std::ptrdiff_t>(stamps.size() / 2);
    std::nth_element(stamps.begin(), middle, stamps.end());
    const std::uint64_t keepFrom = *middle;
    for (auto it = lists.begin(); it != lists.end();) {
        if (it->second.lastUse < keepFrom) {
            glDeleteLists(it->second.name, 1);
            it = lists.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void callTileList(const TileMeshKey& key, const std::function<void()>& emit) {
    auto found = lists.find(key);
    if (found == lists.end()) {
        if (lists.size() >= kMostLists) dropLeastRecent();
        TileList made;
        made.name = glGenLists(1);
        glNewList(made.name, GL_COMPILE);
        emit();
        glEndList();
        found = lists.emplace(key, made).first;
    }
    found->second.lastUse = ++uses;
    glCallList(found->second.name);
}

void forgetTileLists() {
    lists.clear();
}

int tileListCount() {
    return static_cast<int>(lists.size());
}

}  // namespace mossbrick
