#include "render/geometry/metaballs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

#include "common/frame_stats.h"
#include "render/geometry/marching_cubes_tables.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using testing::CoreState;
using testing::makeTile;

// Keeps the vertices in the order they arrive, which matters because three in a row form one
// triangle and their order gives its winding.
struct SurfaceRecorder : MetaballVertexSink {
    std::vector<MetaballVertex> vertices;
    void vertex(const MetaballVertex& v) override { vertices.push_back(v); }
};

SurfaceRecorder polygonised(const Metaballs& balls,
                            Metaballs::Sampling sampling = Metaballs::Sampling::kCached) {
    SurfaceRecorder recorder;
    balls.polygonise(recorder, sampling);
    return recorder;
}

using Key = std::tuple<float, float, float>;
// Compares the floats exactly, with no tolerance: two cubes that computed a shared point even one
// bit apart would leave a seam that isClosedSurface reports as open.
Key key(const MetaballVertex& v) {
    return {v.x, v.y, v.z};
}

// Shared edges put their vertex at exactly the same point in both cubes, so
// positions serve as vertex identities.
std::map<Key, int> vertexIds(const std::vector<MetaballVertex>& vs) {
    std::map<Key, int> ids;
    // A repeated position leaves the map as it is, so the ids run from 0 without gaps. bodyCount
    // depends on this when it uses them as indices into its parent list.
    for (const MetaballVertex& v : vs) ids.emplace(key(v), static_cast<int>(ids.size()));
    return ids;
}

// True when every directed edge of the triangles is matched by exactly one
// reversed edge: a closed surface, consistently wound.
bool isClosedSurface(const std::vector<MetaballVertex>& vs) {
    auto ids = vertexIds(vs);
    std::map<std::pair<int, int>, int> directed;
    // Writing the bound as t + 2 < size avoids an unsigned wrap on an empty list and ignores an
    // incomplete last triangle.
    for (std::size_t t = 0; t + 2 < vs.size(); t += 3)
        for (int e = 0; e < 3; ++e)
            ++directed[{ids[key(vs[t + e])], ids[key(vs[t + (e + 1) % 3])]}];
    // An edge 3 to 5 must occur once and 5 to 3 once. A missing reverse means a hole; the same
    // direction twice means a neighbour wound the wrong way or a doubled triangle.
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) return false;
    }
    // An empty mesh does not count as closed, otherwise a polygoniser that emitted nothing would
    // pass.
    return !directed.empty();
}

// The number of separate bodies: triangles joined through shared vertices.
int bodyCount(const std::vector<MetaballVertex>& vs) {
    auto ids = vertexIds(vs);
    std::vector<int> parent(ids.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Finds the representative of a set and shortens the path on the way. With the chain 3, 2, 1,
    // 0, a search from 3 links 3 straight to 1 and then ends at 0.
    auto root = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (std::size_t t = 0; t + 2 < vs.size(); t += 3)
        for (int e = 1; e < 3; ++e) parent[root(ids[key(vs[t + e])])] = root(ids[key(vs[t])]);
    int bodies = 0;
    // Only a representative is its own root, so each joined set adds exactly one.
    for (std::size_t i = 0; i < parent.size(); ++i)
        bodies += root(static_cast<int>(i)) == static_cast<int>(i);
    return bodies;
}

TEST(MarchingCubesTables, EveryCaseCutsExactlyTheEdgesBetweenDifferingCorners) {
    for (int index = 0; index < 256; ++index) {
        const CubeCase& c = kCubeCases[static_cast<std::size_t>(index)];
        int expected = 0;
        for (int e = 0; e < 12; ++e) {
            // The conversion to bool matters: as plain integers two set corners would give
            // different bit values, such as 1 and 8, and look as if they differed.
            bool from = index & (1 << kCubeEdges[e][0]), to = index & (1 << kCubeEdges[e][1]);
            if (from != to) expected |= 1 << e;
        }
        EXPECT_EQ(c.edges, expected) << "case " << index;
        // Collects the edges the triangles really use. Comparing them with the same mask catches
        // both a triangle on an uncut edge and a cut edge no triangle touches; cases 0 and 255
        // must therefore have no triangles.
        int used = 0;
        for (int t = 0; t < c.triangleCount; ++t)
            for (int k = 0; k < 3; ++k) used |= 1 << c.triangles[t][k];
        EXPECT_EQ(used, expected) << "case " << index;
    }
}

TEST(Metaballs, AnEmptyTileEmitsNothing) {
    CoreState state;
    Metaballs balls;
    balls.fillFromTile(Tile());
    EXPECT_EQ(balls.ballCount(), 0);
    EXPECT_EQ(balls.field(0.5f, 0.5f, 0.5f), 0.0f);
    EXPECT_TRUE(polygonised(balls).vertices.empty());
}

TEST(Metaballs, OneBallIsAClosedOutwardSphereOfTheIsoRadius) {
    CoreState state;
    Metaballs balls;
    balls.setGridSize(40);  // fine enough to measure the radius
    balls.fillFromTile(*makeTile({"...", ".3.", "..."}, 0, 0));
    ASSERT_EQ(balls.ballCount(), 1);
    const MetaBall centre = balls.balls[0];
    // The counter is global, so it is reset just before the call. It is expected to grow by the
    // number of vertices, three for each triangle.
    triangleCount = 0;
    SurfaceRecorder surface = polygonised(balls);
    ASSERT_FALSE(surface.vertices.empty());
    EXPECT_EQ(triangleCount, static_cast<int>(surface.vertices.size()));
    EXPECT_TRUE(isClosedSurface(surface.vertices));

    // The distance at which a field of 1/d² falls to 80.
    const float radius = 1 / std::sqrt(80.0f);  // about 0.112
    for (std::size_t t = 0; t < surface.vertices.size(); t += 3) {
        const MetaballVertex* v = &surface.vertices[t];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(std::hypot(v[k].x - centre.x, v[k].y - centre.y, v[k].z - centre.z), radius,
                        0.004);
        // Counter-clockwise from outside: the facet normal points away
        // from the centre.
        float ax = v[1].x - v[0].x, ay = v[1].y - v[0].y, az = v[1].z - v[0].z;
        float bx = v[2].x - v[0].x, by = v[2].y - v[0].y, bz = v[2].z - v[0].z;
        float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        // Zero is allowed because a sliver triangle of no area has a zero normal and no direction
        // to check.
        EXPECT_GE(nx * (v[0].x - centre.x) + ny * (v[0].y - centre.y) + nz * (v[0].z - centre.z),
                  0.0f);
        EXPECT_EQ(v[0].g, 1.0f);  // the green block's colour
    }
}

// Two blocks side by side: one body at the usual threshold, two separate
// balls once it is raised, with each half in its own block's colour.
TEST(Metaballs, RaisingTheIsoValueSeparatesNeighbouringBlocks) {
    CoreState state;
    struct Case {
        float isoValue;
        int bodies;
    };
    // With isoScale 1 and phase 0 the centres lie 1/3.8, about 0.263, apart. In a 1/d² field the
    // midpoint then gets 2/0.1316², about 115, so thresholds 40 and 80 keep the bridge and 200
    // cuts it.
    for (Case c : {Case{40, 1}, Case{80, 1}, Case{200, 2}}) {
        Metaballs balls;
        balls.setGridSize(32);
        balls.isoValue = c.isoValue;
        balls.fillFromTile(*makeTile({"...", "...", "24."}, 0, 0));
        SurfaceRecorder surface = polygonised(balls);
        EXPECT_EQ(bodyCount(surface.vertices), c.bodies) << "iso " << c.isoValue;
        EXPECT_TRUE(isClosedSurface(surface.vertices)) << "iso " << c.isoValue;
        const float middle = (balls.balls[0].x + balls.balls[1].x) / 2;
        for (const MetaballVertex& v : surface.vertices) {
            // On the dividing plane both balls are equally near, so either colour would be right
            // there.
            if (std::abs(v.x - middle) < 1e-4f) continue;
            const MetaBall& expected = v.x < middle ? balls.balls[0] : balls.balls[1];
            EXPECT_EQ(v.r, expected.r);
            EXPECT_EQ(v.b, expected.b);
        }
    }
}

// Grid size 2 samples depth layers 0 and 1 (from 2/3 to 4/3, truncated):
// the body reaches into both.
TEST(Metaballs, GridSizeTwoSamplesTwoLayers) {
    CoreState state;
    Metaballs balls;
    balls.setGridSize(2);
    balls.isoValue = 10;
    balls.fillFromTile(*makeTile({"...", "...", "3.."}, 0, 0));
    SurfaceRecorder surface = polygonised(balls);
    bool front = false, back = false;
    for (const MetaballVertex& v : surface.vertices) {
        EXPECT_GE(v.z, 0.0f);
        EXPECT_LE(v.z, 1.0f);
        // The layers meet at z = 0.5; a vertex exactly on that plane proves neither.
        back |= v.z < 0.5f;
        front |= v.z > 0.5f;
    }
    EXPECT_TRUE(front && back);
}

TEST(Metaballs, CachedAndPerCornerFieldsGiveTheSameTriangles) {
    CoreState state;
    struct Case {
        int grid;
        float isoScale, isoValue, phase;
        std::vector<std::string> tile;
    };
    const std::vector<Case> cases = {
        {16, 1.0f, 80, 0, {"23.", ".45", "..2"}},
        {7, 1.3f, 60, 2.1f, {"222", "2.2", "222"}},
        {25, 0.8f, 120, 0.4f, {".5.", "345", ".5."}},
    };
    for (const Case& c : cases) {
        Metaballs balls;
        balls.setGridSize(c.grid);
        balls.isoScale = c.isoScale;
        balls.isoValue = c.isoValue;
        balls.phase = c.phase;
        balls.fillFromTile(*makeTile(c.tile, 0, 0));
        for (auto normals : {Metaballs::Normals::kGuideField, Metaballs::Normals::kSurfaceField}) {
            SurfaceRecorder cached, direct;
            balls.polygonise(cached, Metaballs::Sampling::kCached, normals);
            balls.polygonise(direct, Metaballs::Sampling::kPerCorner, normals);
            ASSERT_FALSE(cached.vertices.empty()) << "grid " << c.grid;
            // Must stop the test on a mismatch, since the comparison below reads as many bytes
            // from both lists as the cached one holds.
            ASSERT_EQ(cached.vertices.size(), direct.vertices.size()) << "grid " << c.grid;
            // Bit for bit, so both samplings have to produce the same values in the same order,
            // not merely close ones.
            EXPECT_EQ(std::memcmp(cached.vertices.data(), direct.vertices.data(),
                                  cached.vertices.size() * sizeof(MetaballVertex)),
                      0)
                << "grid " << c.grid;
        }
    }
}

// Guide-field normals follow the guide balls, not the tile's balls: with
// all three at the origin every normal points straight away from it.
// Surface-field normals are the body's own: on a lone ball, away from it.
TEST(Metaballs, NormalsComeFromTheGuideFieldOrTheSurface) {
    CoreState state;
    Metaballs balls;
    for (Point3& h : balls.guideBalls) h = {0, 0, 0};
    balls.fillFromTile(*makeTile({"3..", "3..", "33."}, 0, 0));
    // The loop reads a member of the returned temporary directly, which keeps the whole recorder
    // alive until the loop ends.
    for (const MetaballVertex& v : polygonised(balls).vertices) {
        const float distance = std::hypot(v.x, v.y, v.z);
        EXPECT_NEAR(std::hypot(v.nx, v.ny, v.nz), 1.0f, 1e-4);
        // The cosine of the angle between normal and direction; 0.9999 allows about 0.8 degrees.
        EXPECT_GT((v.nx * v.x + v.ny * v.y + v.nz * v.z) / distance, 0.9999f);
    }

    // The refill has to replace the earlier five blocks, because balls[0] is taken as the only
    // ball.
    balls.fillFromTile(*makeTile({"...", ".3.", "..."}, 0, 0));
    const MetaBall c = balls.balls[0];
    SurfaceRecorder surface;
    balls.polygonise(surface, Metaballs::Sampling::kCached, Metaballs::Normals::kSurfaceField);
    ASSERT_FALSE(surface.vertices.empty());
    for (const MetaballVertex& v : surface.vertices) {
        const float dx = v.x - c.x, dy = v.y - c.y, dz = v.z - c.z;
        EXPECT_GT((v.nx * dx + v.ny * dy + v.nz * dz) / std::hypot(dx, dy, dz), 0.9999f);
    }
}

// The wobble: column j moves x by 0.15 sin(0.2 P j), row i moves y by
// 0.15 cos(P (i + 1)), both scaled into the box.
TEST(Metaballs, BallsSitInTheBoxAndWobbleWithThePhase) {
    CoreState state;
    Metaballs balls;
    balls.isoScale = 2;
    balls.phase = 1.5f;
    balls.fillFromTile(*makeTile({".5.", "...", "..."}, 0, 0));
    ASSERT_EQ(balls.ballCount(), 1);
    const float c = 0.65f * 2;
    // The block is in column 1 of the top row, i = 2. With c = 1.3 the divisor is 4.45, giving x
    // of about 0.527 and y of about 0.734; z has no wobble.
    EXPECT_FLOAT_EQ(balls.balls[0].x, (1 + c + 0.15f * std::sin(0.2f * 1.5f)) / (c + 3.15f));
    EXPECT_FLOAT_EQ(balls.balls[0].y, (2 + c + 0.15f * std::cos(1.5f * 3)) / (c + 3.15f));
    EXPECT_FLOAT_EQ(balls.balls[0].z, 1.0f);
}

// A frame of 1/40 s moves the reflective body as far as two of 1/80 s.
TEST(Metaballs, ReflectiveMotionFollowsTheFrameTime) {
    Metaballs slow, fast;
    slow.advanceReflective(0.0125f);
    slow.advanceReflective(0.0125f);
    fast.advanceReflective(0.025f);
    // The rates are 80 per second for tumble, 40 for spin and 2 for phase, so 0.025 s gives 2, 1
    // and 0.05.
    EXPECT_FLOAT_EQ(fast.tumble, 2.0f);
    EXPECT_FLOAT_EQ(fast.spin, 1.0f);
    EXPECT_FLOAT_EQ(fast.phase, 0.05f);
    EXPECT_FLOAT_EQ(slow.phase, fast.phase);
    // The guide balls follow the phase after the step, not the one before. Each swings along one
    // axis of its own, between 0.125 and 0.875, here to about 0.519, while ball 0 keeps its y at
    // 0.5.
    const float w = 1 + 0.75f * std::sin(0.05f);
    EXPECT_FLOAT_EQ(fast.guideBalls[0].x, 0.5f * w);
    EXPECT_FLOAT_EQ(fast.guideBalls[1].y, 0.5f * w);
    EXPECT_FLOAT_EQ(fast.guideBalls[2].z, 0.5f * w);
    EXPECT_FLOAT_EQ(fast.guideBalls[0].y, 0.5f);
}

// The level of detail: about kCubePixels a cube, never finer than the
// grid set, never coarser than kFewestCubes unless the grid set is.
TEST(Metaballs, TheGridFollowsTheTilesSizeOnTheScreen) {
    struct Case {
        int gridSize;
        float pixelsAcross;
        int cubes;
    } cases[] = {
        {16, 1000, 16}, {16, 64, 16}, {16, 40, 10},  {16, 10, 6},
        {16, 0, 6},     {4, 0, 4},    {50, 120, 30},
    };
    for (const Case& c : cases) {
        Metaballs balls;
        balls.setGridSize(c.gridSize);
        EXPECT_EQ(balls.gridForSize(c.pixelsAcross), c.cubes)
            << c.gridSize << " at " << c.pixelsAcross << " px";
    }
}

// A coarser grid samples the same box: the body stays where it was and
// about as large, closed, with fewer triangles.
TEST(Metaballs, ACoarserGridKeepsTheBodyInPlace) {
    CoreState state;
    Metaballs fine;
    fine.fillFromTile(*makeTile({"23.", ".45", "..2"}, 0, 0));
    struct Box {
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    };
    const auto boxOf = [](const std::vector<MetaballVertex>& vs) {
        Box box;
        for (const MetaballVertex& v : vs) {
            const float p[3] = {v.x, v.y, v.z};
            for (int i = 0; i < 3; ++i) {
                box.lo[i] = std::min(box.lo[i], p[i]);
                box.hi[i] = std::max(box.hi[i], p[i]);
            }
        }
        return box;
    };
    const SurfaceRecorder full = polygonised(fine);
    const Metaballs coarse = fine.withGrid(8);
    EXPECT_EQ(coarse.gridSize, 8);
    EXPECT_FLOAT_EQ(coarse.cellSize * 8, fine.cellSize * 16);
    const SurfaceRecorder less = polygonised(coarse);
    EXPECT_LT(less.vertices.size(), full.vertices.size() / 2);
    EXPECT_TRUE(isClosedSurface(less.vertices));
    const Box a = boxOf(full.vertices), b = boxOf(less.vertices);
    // x and y: within one coarse cube; the depth is sampled in layers, so
    // only the middle third matters there.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(a.lo[i], b.lo[i], coarse.cellSize) << "axis " << i;
        EXPECT_NEAR(a.hi[i], b.hi[i], coarse.cellSize) << "axis " << i;
    }
}

}  // namespace
}  // namespace mossbrick
