#pragma once
// What the renderer keeps of a tile between frames, computed apart from
// OpenGL: the key a tile's compiled shape depends on, the level of detail of
// the round styles, and the sphere and half-tube meshes they are made of.
#include <array>
#include <cstddef>
#include <vector>

namespace mossbrick {

struct Tile;

// Everything a tile's display list is built from: the style, its options,
// and the colour and fade of the nine matrix cells (the neighbours follow
// from which cells hold blocks). The tile's position and turn are not part
// of it; they are applied around the list.
struct TileMeshKey {
    int style = 0;
    bool classic = false;
    float bevel = 0;
    int slices = 0;
    std::array<int, 9> colours{};
    std::array<float, 9> fades{};
    // The palette's rebuild count: the lists hold the colours themselves,
    // so a new saturation or palette choice needs new lists.
    unsigned paletteGeneration = 0;

    bool operator==(const TileMeshKey&) const = default;
};

TileMeshKey tileMeshKey(const Tile& tile, int style, bool classic, float bevel, int slices);

struct TileMeshKeyHash {
    std::size_t operator()(const TileMeshKey& key) const;
};

// The slice count of a sphere (or tube) `pixelsAcross` pixels wide on screen:
// enough that the triangles facing the viewer cover about two pixels each,
// never more than maxSlices, an even count where that allows.
int slicesForSize(float pixelsAcross, int maxSlices);

// A mesh of triangle strips over one table of vertices, each vertex with its
// own normal shared by every facet that meets there (smooth shading), wound
// counter-clockwise seen from outside.
struct MeshVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
};
struct StripMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::vector<int>> strips;  // indices into vertices
};

// A sphere of radius 0.5 about the origin with `slices` slices around the z
// axis and slices / 2 stacks from +z to -z.
StripMesh sphereMesh(int slices);

// A tube of radius 0.5 without ends from the origin to half a unit along
// (dx, dy, 0), one of the four axis directions, with `slices` slices.
StripMesh halfTubeMesh(int slices, int dx, int dy);

}  // namespace mossbrick
