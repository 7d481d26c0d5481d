#include "render/geometry/tile_mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "game/tile.h"
#include "render/geometry/palette.h"

namespace mossbrick {
namespace {

// Pixels each triangle facing the viewer should cover at least, on average.
constexpr float kFacetPixels = 2.0f;
constexpr int kFewestSlices = 6;

// cos and sin of 2 pi j / slices for j = 0..slices, with the symmetries
// of the circle made exact: the last vertex of a ring is its first, and
// the rings of two tubes that meet (walked the other way round, or turned
// by half a turn) share their vertices bit for bit, so no crack opens.
struct Turn {
    float c, s;
};
std::vector<Turn> ringTurns(int slices) {
    std::vector<Turn> turns;
    for (int j = 0; j <= slices; ++j) {
        const int k = std::min(j, slices - j);  // 0 .. slices / 2
        const float sSign = j == k ? 1.0f : -1.0f;
        // Past a quarter turn, mirror into the first quarter when it can be.
        const bool mirrored = slices % 2 == 0 && 4 * k > slices;
        const int q = mirrored ? slices / 2 - k : k;
        const double angle = 2 * std::numbers::pi * q / slices;
        const float c = 4 * q == slices ? 0.0f : static_cast<float>(std::cos(angle));
        const float s = 2 * q == slices ? 0.0f : static_cast<float>(std::sin(angle));
        turns.push_back({mirrored ? -c : c, sSign * s});
    }
    return turns;
}

void hashIn(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

TileMeshKey tileMeshKey(const Tile& tile, int style, bool classic, float bevel, int slices) {
    TileMeshKey key;
    key.style = style;
    key.classic = classic;
    key.bevel = bevel;
    key.slices = slices;
    key.paletteGeneration = palette.generation();
    for (int i = 0; i < Tile::kSize * Tile::kSize; ++i) {
        key.colours[i] = tile.cells[i].color;
        key.fades[i] = tile.cells[i].fade;
    }
    return key;
}

std::size_t TileMeshKeyHash::operator()(const TileMeshKey& key) const {
    std::size_t seed = std::hash<int>{}(key.style);
    hashIn(seed, key.classic);
    hashIn(seed, std::hash<float>{}(key.bevel));
    hashIn(seed, std::hash<int>{}(key.slices));
    hashIn(seed, std::hash<unsigned>{}(key.paletteGeneration));
    for (int i = 0; i < 9; ++i) {
        hashIn(seed, std::hash<int>{}(key.colours[i]));
        hashIn(seed, std::hash<float>{}(key.fades[i]));
    }
    return seed;
}

int slicesForSize(float pixelsAcross, int maxSlices) {
    // About half of the slices x slices triangles face the viewer and share
    // the sphere's disc of pi d^2 / 4 pixels.
    const float wanted = pixelsAcross * std::sqrt(std::numbers::pi_v<float> / (2 * kFacetPixels));
    int slices = 2 * static_cast<int>(std::lround(wanted / 2));
    slices = std::max(slices, kFewestSlices);
    return std::min(slices, maxSlices);
}

StripMesh sphereMesh(int slices) {
    const int stacks = std::max(slices / 2, 1);
    StripMesh mesh;
    const std::vector<Turn> turns = ringTurns(slices);
    // Ring i at polar angle pi i / stacks from +z, vertex j at 2 pi j / slices.
    for (int i = 0; i <= stacks; ++i) {
        const double phi = std::numbers::pi * i / stacks;
        const float ringRadius = i == stacks ? 0.0f : static_cast<float>(std::sin(phi));
        for (const Turn& turn : turns) {
            MeshVertex v;
            // The slices run from +y towards +x, as GLU lays them.
            v.nx = ringRadius * turn.s;
            v.ny = ringRadius * turn.c;
            v.nz = static_cast<float>(std::cos(phi));
            v.x = 0.5f * v.nx;
            v.y = 0.5f * v.ny;
            v.z = 0.5f * v.nz;
            mesh.vertices.push_back(v);
        }
    }
    const int ring = slices + 1;
    for (int i = 0; i < stacks; ++i) {
        std::vector<int>& strip = mesh.strips.emplace_back();
        for (int j = 0; j <= slices; ++j) {
            strip.push_back((i + 1) * ring + j);
            strip.push_back(i * ring + j);
        }
    }
    return mesh;
}

StripMesh halfTubeMesh(int slices, int dx, int dy) {
    // The ring is cos(theta) u + sin(theta) v, where u and v are where GLU's
    // cylinder has its y and x axes once turned towards the neighbour, so the
    // slices of touching tubes meet vertex to vertex as before.
    const std::array<float, 3> d{static_cast<float>(dx), static_cast<float>(dy), 0};
    std::array<float, 3> u{}, v{};
    if (dx != 0) {
        u = {0, 1, 0};
        v = {0, 0, static_cast<float>(-dx)};
    } else {
        u = {0, 0, static_cast<float>(-dy)};
        v = {1, 0, 0};
    }
    StripMesh mesh;
    for (const Turn& turn : ringTurns(slices)) {
        const float c = turn.c, s = turn.s;
        MeshVertex ring;
        ring.nx = c * u[0] + s * v[0];
        ring.ny = c * u[1] + s * v[1];
        ring.nz = c * u[2] + s * v[2];
        for (float along : {0.0f, 0.5f}) {
            MeshVertex p = ring;
            p.x = 0.5f * ring.nx + along * d[0];
            p.y = 0.5f * ring.ny + along * d[1];
            p.z = 0.5f * ring.nz + along * d[2];
            mesh.vertices.push_back(p);
        }
    }
    std::vector<int>& strip = mesh.strips.emplace_back();
    for (int k = 0; k < static_cast<int>(mesh.vertices.size()); ++k) strip.push_back(k);
    return mesh;
}

}  // namespace mossbrick
