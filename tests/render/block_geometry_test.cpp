/*
 * Tests the geometry functions on the CPU: the block and box emitters push facets into a recorder,
 * and the tests examine the stored list instead of a picture. Shared helpers judge a mesh by its
 * triangle count, by whether its edges pair up into a closed surface, and by whether its facets
 * are flat and face away from a core point. Touching blocks divide the work at their joint, so a
 * fused body is complete only after both have been emitted into one recorder. The last tests
 * compare plain returned values for outlines, the helper line, the frame bars and the tube
 * spheres.
 */
#include "render/geometry/block_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "game/tile.h"
#include "tests/support/vec3.h"

namespace mossbrick {
namespace {

struct Recorder : FacetSink {
    std::vector<Facet> facets;
    void facet(const Facet& f) override { facets.push_back(f); }

    int triangles() const {
        int n = 0;
        // A convex polygon with n corners splits into n - 2 triangles: a quad counts 2, a corner
        // triangle 1.
        for (const Facet& f : facets) n += f.count - 2;
        return n;
    }
};

const Rgba kRed{1, 0.3f, 0.3f, 1};
const Rgba kBlue{0.3f, 0.3f, 1, 1};

using test::cross;
using test::dot;
using test::sub;
using test::Vec;

Vec pos(const GeomVertex& v) {
    return {v.x, v.y, v.z};
}
Vec centroid(const Facet& f) {
    Vec c{0, 0, 0};
    for (int i = 0; i < f.count; ++i) {
        c.x += f.v[i].x / f.count;
        c.y += f.v[i].y / f.count;
        c.z += f.v[i].z / f.count;
    }
    return c;
}

// True when the facets form a closed surface with consistent winding: every
// directed edge appears once and its reverse once.
bool isClosedSurface(const std::vector<Facet>& facets) {
    using Key = std::tuple<long, long, long>;
    // Rounds to a grid of 0.0001, so corners that different facets reach by different float
    // arithmetic still compare equal; 0.15 becomes 1500. Distinct vertices must lie further apart
    // than that or they merge.
    auto key = [](const GeomVertex& v) {
        return Key{std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (const Facet& f : facets)
        for (int i = 0; i < f.count; ++i) ++edges[{key(f.v[i]), key(f.v[(i + 1) % f.count])}];
    for (const auto& [edge, count] : edges) {
        // A directed edge seen twice means that a facet was emitted twice or that two neighbours
        // are wound in opposite senses. A missing reverse, tested next, means a hole.
        if (count != 1) return false;
        auto reverse = edges.find({edge.second, edge.first});
        if (reverse == edges.end() || reverse->second != 1) return false;
    }
    return true;
}

// Every facet is planar, has a unit normal that agrees with its winding, and
// faces away from the body: from `inside(centroid)`, a point on the body's
// core nearest to the facet.
template <class Inside>
void expectOutwardFacets(const std::vector<Facet>& facets, Inside inside) {
    for (std::size_t k = 0; k < facets.size(); ++k) {
        const Facet& f = facets[k];
        Vec n{f.nx, f.ny, f.nz};
        EXPECT_NEAR(std::sqrt(dot(n, n)), 1.0, 1e-3) << "facet " << k;
        // Uses the first three vertices only, so they must not lie on one line: the cross product
        // would then be zero and the check below would fail.
        Vec winding = cross(sub(pos(f.v[1]), pos(f.v[0])), sub(pos(f.v[2]), pos(f.v[0])));
        EXPECT_GT(dot(winding, n), 0) << "facet " << k << " is wound against its normal";
        for (int i = 0; i < f.count; ++i)
            EXPECT_NEAR(dot(sub(pos(f.v[i]), pos(f.v[0])), n), 0, 1e-5) << "facet " << k;
        Vec c = centroid(f);
        // Compares directions only, so the core point may lie at any distance as long as it is
        // behind the facet's plane.
        EXPECT_GT(dot(sub(c, inside(c)), n), 0) << "facet " << k << " faces inwards";
    }
}

Vec blockCore(Vec) {
    return {0.5, 0.5, 0.5};
}

TEST(BeveledBlock, TriangleCountsFollowTheNeighbours) {
    struct Case {
        const char* name;
        float bevel;
        // The flags are given in the order left, right, above, below.
        Neighbours n;
        int triangles;
    };
    // The lone block has 6 * 2 + 12 * 2 + 8 = 44 triangles. A neighbour on one side removes that
    // face (2), the four chamfers around it (8) and its four corners (4), which leaves 30. A block
    // emits the bridges to its right and upper neighbours only, so a joint is never drawn from
    // both sides.
    const Case cases[] = {
        {"lone block: 6 faces, 12 chamfers, 8 corners", 0.15f, {}, 44},
        {"right neighbour: 30 of its own and a 16-triangle bridge",
         0.15f,
         {false, true, false, false},
         30 + 16},
        {"left neighbour only: its bridge belongs to the neighbour",
         0.15f,
         {true, false, false, false},
         30},
        {"all four sides taken: front, back and two bridges",
         0.15f,
         {true, true, true, true},
         4 + 32},
        {"bevel 0: a plain cube", 0.0f, {}, 12},
        {"bevel 0 with neighbours: no inner faces, no bridges",
         0.0f,
         {false, true, true, false},
         8},
    };
    for (const Case& c : cases) {
        Recorder r;
        emitBeveledBlock(r, 0, 0, 0, c.bevel, kRed, c.n, kBlue, kBlue);
        EXPECT_EQ(r.triangles(), c.triangles) << c.name;
    }
}

TEST(BeveledBlock, BridgeIsSixteenTrianglesBeyondTheBlockAndBlendsColour) {
    const float b = 0.2f;
    Recorder r;
    emitBeveledBlock(r, 0, 0, 0, b, kRed, {false, true, false, false}, kBlue, kBlue);
    int bridgeTriangles = 0;
    for (const Facet& f : r.facets) {
        float maxX = 0;
        for (int i = 0; i < f.count; ++i) maxX = std::max(maxX, f.v[i].x);
        // With a right neighbour the block's own facets end at x = 1 - b = 0.8; whatever reaches
        // further belongs to the bridge, which runs on to 1.2 inside the neighbour's cell.
        if (maxX <= 1 - b + 1e-5f) continue;
        bridgeTriangles += f.count - 2;
        EXPECT_NEAR(maxX, 1 + b, 1e-5f);
        for (int i = 0; i < f.count; ++i) {
            // The blue channel tells the two ends apart, 0.3 for red and 1 for blue. Vertices
            // carry the pure end colours, so the blend between them is left to interpolation
            // across the facet.
            const Rgba want = f.v[i].x > 1 ? kBlue : kRed;
            EXPECT_EQ(f.v[i].colour.b, want.b) << "bridge vertex at x " << f.v[i].x;
        }
    }
    EXPECT_EQ(bridgeTriangles, 16);
}

TEST(BeveledBlock, FacetsFaceOutwards) {
    const Neighbours cases[] = {
        {}, {true, false, true, false}, {false, true, false, true}, {true, true, true, true}};
    // 0.49 comes close to half the block, where the flat part of a face shrinks to a width of
    // 0.02.
    for (float bevel : {0.0f, 0.15f, 0.49f})
        for (const Neighbours& n : cases) {
            Recorder r;
            emitBeveledBlock(r, 0, 0, 0, bevel, kRed, n, kBlue, kBlue);
            // A bridge's core is its own axis; everything else wraps the
            // block's centre.
            const double inner = 1 - bevel + 1e-4;
            // The facets below are checked one at a time, so the helper reports each as facet 0;
            // the trace identifies the failing case.
            SCOPED_TRACE(::testing::Message() << "bevel " << bevel << " neighbours " << n.left
                                              << n.right << n.above << n.below);
            for (const Facet& f : r.facets) {
                const Vec c = centroid(f);
                Vec core{0.5, 0.5, 0.5};
                // A strip along x has no x in its normal. At bevel 0.15 the bridge spans 0.85 to
                // 1.15, so its centroid lies past the limit of 0.8501 and the core slides along to
                // the same x. The next line does the same for bridges along y.
                if (f.nx == 0 && c.x > inner) core.x = c.x;
                if (f.ny == 0 && c.y > inner) core.y = c.y;
                expectOutwardFacets({f}, [=](Vec) { return core; });
            }
        }
}

TEST(BeveledBlock, LoneBlockAndFusedPairsAreClosedBodies) {
    for (float bevel : {0.0f, 0.15f, 0.4f}) {
        Recorder lone;
        emitBeveledBlock(lone, 3, 4, 0, bevel, kRed, {}, kRed, kRed);
        EXPECT_TRUE(isClosedSurface(lone.facets)) << "lone block, bevel " << bevel;

        Recorder across;
        // The left block supplies the bridge and the right one only leaves its side open. Neither
        // list is closed alone; together each rim edge must meet its reverse exactly once, so a
        // second bridge would fail the check.
        emitBeveledBlock(across, 0, 0, 0, bevel, kRed, {false, true, false, false}, kBlue, kBlue);
        emitBeveledBlock(across, 1, 0, 0, bevel, kBlue, {true, false, false, false}, kBlue, kBlue);
        EXPECT_TRUE(isClosedSurface(across.facets)) << "pair side by side, bevel " << bevel;

        Recorder stacked;
        emitBeveledBlock(stacked, 0, 0, 0, bevel, kRed, {false, false, true, false}, kBlue, kBlue);
        emitBeveledBlock(stacked, 0, 1, 0, bevel, kBlue, {false, false, false, true}, kBlue, kBlue);
        EXPECT_TRUE(isClosedSurface(stacked.facets)) << "stacked pair, bevel " << bevel;
    }
}

TEST(BeveledBlock, TextureCoordinatesFollowTheFacetOrientation) {
    // A quarter is exact in binary, so positions such as 5.25 lose nothing when the block's offset
    // is subtracted again.
    const float b = 0.25f;
    // A lone block, and one with bridges to the right (strips along x) and
    // upwards (strips along y), all in block-local units.
    for (Neighbours n : {Neighbours{}, Neighbours{false, true, true, false}}) {
        Recorder r;
        emitBeveledBlock(r, 5, 7, 0, b, kRed, n, kBlue, kBlue);
        int checked = 0;
        for (const Facet& f : r.facets)
            for (int i = 0; i < f.count; ++i) {
                const GeomVertex& v = f.v[i];
                // Maps the flat part between the chamfers to 0..1: z = 0.25 gives 0 and z = 0.75
                // gives 1.
                const float depth = (v.z - b) / (1 - 2 * b);
                // Must be tested first: a chamfer between the front and a side also has ny == 0,
                // yet takes its coordinates from x and y, not from depth.
                if (f.nz != 0) {  // front, back, their chamfers and the corners
                    EXPECT_FLOAT_EQ(v.u, v.x - 5);
                    EXPECT_FLOAT_EQ(v.v, v.y - 7);
                } else if (f.ny == 0) {  // left and right faces, y-bridge sides: depth first
                    EXPECT_FLOAT_EQ(v.u, depth);
                    EXPECT_FLOAT_EQ(v.v, v.y - 7);
                } else if (f.nx == 0) {  // top and bottom faces, x-bridge strips: x first
                    EXPECT_FLOAT_EQ(v.u, v.x - 5);
                    EXPECT_FLOAT_EQ(v.v, depth);
                }
                ++checked;
            }
        // Keeps the test from passing on an empty facet list, for which the loops above compare
        // nothing.
        EXPECT_GT(checked, 0);
    }
}

TEST(BeveledBox, FrameBarIsAClosedChamferedBoxWithTheGivenExtent) {
    Recorder r;
    emitBeveledBox(r, {-1, 0, 0.1f}, {0, 18, 1.1f}, 0.1f, kRed);
    // 6 faces, 12 chamfers and 8 corners, each emitted as a single facet.
    EXPECT_EQ(r.facets.size(), 26u);
    EXPECT_TRUE(isClosedSurface(r.facets));
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const Facet& f : r.facets)
        for (int i = 0; i < f.count; ++i) {
            const float p[3] = {f.v[i].x, f.v[i].y, f.v[i].z};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p[a]);
                hi[a] = std::max(hi[a], p[a]);
            }
        }
    EXPECT_FLOAT_EQ(lo[0], -1);
    EXPECT_FLOAT_EQ(hi[0], 0);
    EXPECT_FLOAT_EQ(lo[1], 0);
    EXPECT_FLOAT_EQ(hi[1], 18);
    EXPECT_FLOAT_EQ(lo[2], 0.1f);
    EXPECT_FLOAT_EQ(hi[2], 1.1f);
    // The core is the bar's long axis, cut off half a unit before each end: the bottom face at y =
    // 0 is measured from y = 0.5, a side face from its own height.
    expectOutwardFacets(r.facets, [](Vec c) { return Vec{-0.5, std::clamp(c.y, 0.5, 17.5), 0.6}; });
}

TEST(Box, SixOutwardFacesInTheBoxStyleOrder) {
    Recorder r;
    emitBox(r, {0, 0, 0}, {1, 1, 1}, kRed);
    // Has to stop the test on failure, because the loop below indexes six facets.
    ASSERT_EQ(r.facets.size(), 6u);
    const float normals[6][3] = {{0, 0, 1},  {0, 0, -1}, {0, 1, 0},
                                 {0, -1, 0}, {1, 0, 0},  {-1, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.facets[i].nx, normals[i][0]);
        EXPECT_EQ(r.facets[i].ny, normals[i][1]);
        EXPECT_EQ(r.facets[i].nz, normals[i][2]);
    }
    EXPECT_TRUE(isClosedSurface(r.facets));
    expectOutwardFacets(r.facets, blockCore);
}

TEST(Lines, WireframeLeavesAGapAndTheOutlineWalksAllTwelveEdges) {
    auto square = wireframeSquare(2, 3, 0);
    for (const LinePoint& p : square) {
        // The side is 0.95 instead of 1, which leaves a gap of 0.05 to the next cell's square.
        EXPECT_TRUE(p.x == 2 || p.x == 2.95f);
        EXPECT_TRUE(p.y == 3 || p.y == 3.95f);
    }
    auto strip = cellOutlineStrip(2, 3, 1);
    std::map<std::tuple<float, float, float, float, float, float>, int> edges;
    // 16 points make 15 steps for 12 edges, so three edges are walked twice. No single stroke does
    // better: three edges meet at each of a cube's 8 corners, and a stroke can leave only two
    // corners with an odd count.
    for (int i = 0; i + 1 < 16; ++i) {
        LinePoint a = strip[i], b = strip[i + 1];
        int differing = (a.x != b.x) + (a.y != b.y) + (a.z != b.z);
        EXPECT_EQ(differing, 1) << "step " << i << " is not a cube edge";
        // Orders the two ends so that an edge walked back the other way lands on the same map key.
        if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) std::swap(a, b);
        ++edges[{a.x, a.y, a.z, b.x, b.y, b.z}];
    }
    EXPECT_EQ(edges.size(), 12u);
}

TEST(HelperLine, StandsUnderTheAverageOccupiedColumn) {
    struct Case {
        std::vector<std::pair<int, int>> cells;  // (row, column)
        float x, top;
    };
    // Each result is the tile's origin plus the mean cell index plus 0.5 for the cell's centre. In
    // the second case the columns 0, 1, 2, 2 average 1.25, giving x = 5.75, and the rows 0, 0, 0,
    // 1 average 0.25, giving a top of 10.75.
    const Case cases[] = {
        {{{0, 1}, {1, 1}, {2, 1}}, 4 + 1.5f, 10 + 1.5f},  // vertical line in the middle
        {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 4 + 1.25f + 0.5f, 10 + 0.25f + 0.5f},
        {{}, 4 + 0.5f, 10 + 0.5f},  // nothing occupied: averages are 0
    };
    for (const Case& c : cases) {
        Tile tile;
        tile.column = 4;
        tile.row = 10;
        for (auto [r, col] : c.cells) tile.at(r, col).color = 3;
        HelperLine line = helperLineFor(tile);
        EXPECT_FLOAT_EQ(line.x, c.x);
        EXPECT_FLOAT_EQ(line.top, c.top);
    }
}

TEST(FrameBars, MeetAtTheCornersAroundTheField) {
    auto bars = frameBars(9, 18);
    EXPECT_EQ(bars[0].x0, -1);
    EXPECT_EQ(bars[0].y1, 18);
    // The bottom bar runs one unit past the field's right edge at 9, and so under the side bar
    // that starts there.
    EXPECT_EQ(bars[1].x1, 10);
    EXPECT_EQ(bars[1].y0, -1);
    EXPECT_EQ(bars[2].x0, 9);
    EXPECT_EQ(bars[1].y1, bars[0].y0);  // the side bars stand on the bottom bar
}

TEST(TubedStyle, SpheresOnlyAtEndsAndCorners) {
    struct Case {
        Neighbours n;
        bool sphere;
    };
    // The sphere disappears as soon as two opposite sides are both taken, because a tube then runs
    // straight through; two neighbours at a right angle keep it.
    const Case cases[] = {
        {{}, true},                           // lone block
        {{true, false, false, false}, true},  // end of a line
        {{false, true, true, false}, true},   // corner of an L
        {{true, true, false, false}, false},  // middle of a straight line
        {{false, false, true, true}, false},
        {{true, true, true, false}, false},  // T-junction
        {{true, true, true, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(tubedBlockHasSphere(c.n), c.sphere);
}

}  // namespace
}  // namespace mossbrick
