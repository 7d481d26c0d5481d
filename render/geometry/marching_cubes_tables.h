#pragma once
// The standard marching-cubes cases. A cube's corners are numbered
//   0 (0,0,0)  1 (1,0,0)  2 (1,1,0)  3 (0,1,0)
//   4 (0,0,1)  5 (1,0,1)  6 (1,1,1)  7 (0,1,1)
// and its edges 0-1, 1-2, 2-3, 3-0, 4-5, 5-6, 6-7, 7-4, 0-4, 1-5, 2-6, 3-7
// (edge numbers 0..11). Bit m of a case number is set when corner m lies
// outside the surface. Each case lists the edges the surface cuts and up to
// five triangles whose corners lie on those edges.
#include <array>
#include <cstdint>

namespace mossbrick {

struct CubeCase {
    std::uint16_t edges;           // bit e set: edge e is cut
    std::uint8_t triangleCount;    // 0..5
    std::uint8_t triangles[5][3];  // edge numbers, the first triangleCount used
};

extern const std::array<CubeCase, 256> kCubeCases;

// Corner offsets in corner order, and each edge's two corners.
constexpr int kCubeCorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                    {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
constexpr int kCubeEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

}  // namespace mossbrick
