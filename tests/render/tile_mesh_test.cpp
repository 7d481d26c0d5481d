#include "render/geometry/tile_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/tile.h"
#include "render/geometry/palette.h"
#include "tests/support/vec3.h"

namespace mossbrick {
namespace {

using test::cross;
using test::dot;
using Vec3 = test::Vec;
Vec3 minus(Vec3 a, Vec3 b) {
    return test::sub(a, b);
}

Vec3 position(const MeshVertex& v) {
    return {v.x, v.y, v.z};
}

// Every non-degenerate triangle of the strips faces away from `centre` (the
// culling keeps what is seen from outside), and every normal is a unit
// vector pointing out of the surface at its vertex. Returns the triangles.
int checkOutwardStrips(const StripMesh& mesh, const std::function<Vec3(const Vec3&)>& axisPoint) {
    int triangles = 0;
    for (const MeshVertex& v : mesh.vertices) {
        const Vec3 n{v.nx, v.ny, v.nz};
        EXPECT_NEAR(dot(n, n), 1.0, 1e-5);
        const Vec3 p = position(v);
        EXPECT_GT(dot(n, minus(p, axisPoint(p))), 0.49);
    }
    for (const auto& strip : mesh.strips) {
        for (std::size_t k = 0; k + 2 < strip.size(); ++k) {
            Vec3 a = position(mesh.vertices[strip[k]]), b = position(mesh.vertices[strip[k + 1]]),
                 c = position(mesh.vertices[strip[k + 2]]);
            if (k % 2) std::swap(a, b);  // a strip turns every other triangle
            const Vec3 normal = cross(minus(b, a), minus(c, a));
            if (dot(normal, normal) < 1e-12) continue;  // at a pole
            const Vec3 middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
            EXPECT_GT(dot(normal, minus(middle, axisPoint(middle))), 0) << "triangle " << k;
            ++triangles;
        }
    }
    return triangles;
}

TEST(SphereMesh, StripsOfSharedVerticesFacingOutwards) {
    for (int slices : {4, 7, 12, 20}) {
        SCOPED_TRACE(slices);
        StripMesh mesh = sphereMesh(slices);
        const int stacks = slices / 2;
        EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>((stacks + 1) * (slices + 1)));
        EXPECT_EQ(mesh.strips.size(), static_cast<std::size_t>(stacks));
        int triangles = checkOutwardStrips(mesh, [](const Vec3&) { return Vec3{0, 0, 0}; });
        // Two triangles a facet, one at each pole.
        EXPECT_EQ(triangles, 2 * slices * stacks - 2 * slices);
        // The seam closes: the last vertex of a ring is its first.
        EXPECT_EQ(mesh.vertices[slices].x, mesh.vertices[0].x);
        EXPECT_EQ(mesh.vertices[2 * slices + 1].y, mesh.vertices[slices + 1].y);
    }
}

TEST(HalfTubeMesh, RunsHalfAUnitTowardsItsNeighbourAndMeetsTheOtherSideExactly) {
    struct Direction {
        int dx, dy;
    };
    for (Direction d : {Direction{-1, 0}, {1, 0}, {0, 1}, {0, -1}}) {
        SCOPED_TRACE(::testing::Message() << d.dx << "," << d.dy);
        StripMesh tube = halfTubeMesh(12, d.dx, d.dy);
        const Vec3 axis{static_cast<double>(d.dx), static_cast<double>(d.dy), 0};
        int triangles = checkOutwardStrips(tube, [&](const Vec3& p) {
            const double t = dot(p, axis);
            return Vec3{t * axis.x, t * axis.y, 0};
        });
        EXPECT_EQ(triangles, 2 * 12);
        for (const MeshVertex& v : tube.vertices) {
            const double along = dot(position(v), axis);
            EXPECT_TRUE(std::fabs(along) < 1e-6 || std::fabs(along - 0.5) < 1e-6);
        }
        // The far ring of this tube is, bit for bit, the far ring of the
        // neighbour's tube back towards it, moved one cell on: no crack.
        StripMesh back = halfTubeMesh(12, -d.dx, -d.dy);
        int shared = 0;
        for (const MeshVertex& far : tube.vertices) {
            if (std::fabs(dot(position(far), axis) - 0.5) > 1e-6) continue;
            for (const MeshVertex& other : back.vertices)
                shared += other.x + static_cast<float>(d.dx) == far.x &&
                          other.y + static_cast<float>(d.dy) == far.y && other.z == far.z;
        }
        EXPECT_GE(shared, 13);
    }
}

TEST(SlicesForSize, FacetsOfAboutTwoPixelsNeverBeyondTheOption) {
    struct Case {
        float pixels;
        int maxSlices, slices;
    } cases[] = {
        {22.2f, 20, 20},  // a block of the default field in the default window
        {13.3f, 20, 12},  // the largest field
        {60, 20, 20},     // zoomed in: the option caps it
        {60, 7, 7},       // an odd option is kept as it is
        {2, 20, 6},       // far away: never fewer than six
        {2, 4, 4},        // but never more than the option either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(slicesForSize(c.pixels, c.maxSlices), c.slices);
    }
}

TEST(TileMeshKey, FollowsTheBlocksAndTheStyleButNotThePlace) {
    Tile tile(3, 4, 5);
    const TileMeshKey key = tileMeshKey(tile, 3, false, 0.15f, 0);
    Tile moved = tile;
    moved.x += 2;
    moved.row -= 3;
    moved.angleLag = 40;
    EXPECT_EQ(tileMeshKey(moved, 3, false, 0.15f, 0), key);
    EXPECT_EQ(TileMeshKeyHash{}(tileMeshKey(moved, 3, false, 0.15f, 0)), TileMeshKeyHash{}(key));

    Tile recoloured = tile;
    for (Block& b : recoloured.cells)
        if (!b.empty()) {
            b.color = b.color == 2 ? 3 : 2;
            break;
        }
    Tile faded = tile;
    faded.setFade(0.5f);
    Tile broken = tile;
    for (Block& b : broken.cells)
        if (!b.empty()) {
            b.clear();
            break;
        }
    EXPECT_NE(tileMeshKey(recoloured, 3, false, 0.15f, 0), key);
    EXPECT_NE(tileMeshKey(faded, 3, false, 0.15f, 0), key);
    EXPECT_NE(tileMeshKey(broken, 3, false, 0.15f, 0), key);
    EXPECT_NE(tileMeshKey(tile, 3, false, 0.2f, 0), key);
    EXPECT_NE(tileMeshKey(tile, 3, true, 0.15f, 0), key);
    EXPECT_NE(tileMeshKey(tile, 4, false, 0.15f, 12), key);
    // The lists hold the palette's colours: a new saturation or palette
    // choice must not replay the old ones.
    choosePalette(BlockPalette::kColourSafe);
    EXPECT_NE(tileMeshKey(tile, 3, false, 0.15f, 0), key);
    choosePalette(BlockPalette::kStandard);
}

}  // namespace
}  // namespace mossbrick
