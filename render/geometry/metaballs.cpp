#include "render/geometry/metaballs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/frame_stats.h"
#include "game/tile.h"
#include "options/options.h"
#include "options/variant_tables.h"
#include "render/geometry/marching_cubes_tables.h"
#include "render/geometry/palette.h"

namespace mossbrick {

namespace {

// A ball exactly on a grid point would make the field infinite there and
// the edge interpolation undefined; closer than this counts as this close.
constexpr float kMinDistanceSquared = 1e-10f;
// Step of the central differences of the normal field, box units.
constexpr float kNormalStep = 0.01f;
// The reflective body moves by these steps per 1/80 s.
constexpr float kTumblePerStep = 1.0f;
constexpr float kSpinPerStep = 0.5f;
constexpr float kPhasePerStep = 0.025f;

float inverseSquare(float dx, float dy, float dz) {
    return 1.0f / std::max(dx * dx + dy * dy + dz * dz, kMinDistanceSquared);
}

// The sampled grid of one pass: n x n cubes of edge s, in depth the layers
// first..last of the middle third.
struct Grid {
    int n = 0;
    float s = 0;
    int first = 0, last = 0;

    int depthLayers() const { return last - first + 1; }
    // Grid points of the pass and the slot of one (depth index k absolute).
    std::size_t points() const {
        return static_cast<std::size_t>(n + 1) * (n + 1) * (depthLayers() + 1);
    }
    std::size_t point(int a, int b, int k) const {
        return (static_cast<std::size_t>(a) * (n + 1) + b) * (depthLayers() + 1) + (k - first);
    }
    // The coordinate of grid index i on any axis. Every corner of every
    // cube goes through here, so a corner shared by two cubes has the same
    // position, and so the same field value, in both.
    float at(int i) const { return static_cast<float>(i) * s; }
};

// Marching cubes over a grid, writing into a sink. The field values of the
// cube corners come from the caller (cached or not); everything after that
// is shared, so both ways give identical triangles.
class Polygoniser {
  public:
    // With `shareEdges`, the vertex on a grid edge is worked out once and
    // reused by the (up to four) cubes around that edge; it comes out the
    // same either way, since it depends on the edge alone.
    Polygoniser(const Metaballs& balls, const Grid& grid, MetaballVertexSink& sink,
                Metaballs::Normals normals, bool shareEdges)
        : balls_(balls), grid_(grid), sink_(sink), normals_(normals), iso_(balls.isoValue) {
        if (shareEdges) edgeSlots_.assign(3 * grid.points(), -1);
    }

    int vertices() const { return vertices_; }

    // One cube with lowest corner index (a, b, k) and the field values at
    // its eight corners in corner order.
    void cube(int a, int b, int k, const float value[8]) {
        int index = 0;
        for (int m = 0; m < 8; ++m)
            if (value[m] <= iso_) index |= 1 << m;
        const CubeCase& cubeCase = kCubeCases[static_cast<std::size_t>(index)];
        if (cubeCase.edges == 0) return;

        const int origin[3] = {a, b, k};
        // Shared vertices are found by their slot once all are made: making
        // one may move the others.
        MetaballVertex computed[12];
        int slot[12];
        for (int e = 0; e < 12; ++e)
            if (cubeCase.edges & (1 << e)) slot[e] = vertexOn(origin, e, value, computed[e]);
        const MetaballVertex* onEdge[12] = {};
        for (int e = 0; e < 12; ++e)
            if (cubeCase.edges & (1 << e))
                onEdge[e] =
                    slot[e] < 0 ? &computed[e] : &shared_[static_cast<std::size_t>(slot[e])];
        for (int t = 0; t < cubeCase.triangleCount; ++t) {
            // With the outside corners flagged, the table's order is
            // counter-clockwise seen from outside, as back-face culling wants.
            for (int c = 0; c < 3; ++c) sink_.vertex(*onEdge[cubeCase.triangles[t][c]]);
            vertices_ += 3;
        }
    }

  private:
    // The grid edge of a cube edge: its lower end (corner number) and axis.
    struct GridEdge {
        int from, to, axis;
    };
    static GridEdge gridEdge(int edge) {
        GridEdge g{kCubeEdges[edge][0], kCubeEdges[edge][1], 0};
        while (kCubeCorners[g.from][g.axis] == kCubeCorners[g.to][g.axis]) ++g.axis;
        // Interpolate from the edge's lower end, so that the cubes sharing
        // the edge put the vertex at exactly the same point.
        if (kCubeCorners[g.to][g.axis] < kCubeCorners[g.from][g.axis]) std::swap(g.from, g.to);
        return g;
    }

    // The vertex on a cube edge: its slot among the shared vertices, or -1
    // with the vertex made into `scratch` when edges are not shared.
    int vertexOn(const int origin[3], int edge, const float value[8], MetaballVertex& scratch) {
        const GridEdge g = gridEdge(edge);
        if (edgeSlots_.empty()) {
            scratch = edgeVertex(origin, g, value);
            return -1;
        }
        const int* lower = kCubeCorners[g.from];
        int& slot = edgeSlots_[3 * grid_.point(origin[0] + lower[0], origin[1] + lower[1],
                                               origin[2] + lower[2]) +
                               static_cast<std::size_t>(g.axis)];
        if (slot < 0) {
            slot = static_cast<int>(shared_.size());
            shared_.push_back(edgeVertex(origin, g, value));
        }
        return slot;
    }

    MetaballVertex edgeVertex(const int origin[3], const GridEdge& g, const float value[8]) const {
        const float A = value[g.from], B = value[g.to];
        const float t = B == A ? 0.5f : (iso_ - A) / (B - A);
        float p[3];
        for (int i = 0; i < 3; ++i) p[i] = grid_.at(origin[i] + kCubeCorners[g.from][i]);
        p[g.axis] =
            (static_cast<float>(origin[g.axis] + kCubeCorners[g.from][g.axis]) + t) * grid_.s;

        MetaballVertex v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        setNormal(v);
        setNearestBallColour(v);
        return v;
    }

    // The guide field's normal points down that field, away from the guide
    // balls. The surface field's is its own downhill direction, the outward
    // normal of the body: the sum over the balls of 2 (p - ball) / d^4.
    void setNormal(MetaballVertex& v) const {
        float nx = 0, ny = 0, nz = 0;
        if (normals_ == Metaballs::Normals::kGuideField) {
            const float h = kNormalStep;
            nx = balls_.guideField(v.x - h, v.y, v.z) - balls_.guideField(v.x + h, v.y, v.z);
            ny = balls_.guideField(v.x, v.y - h, v.z) - balls_.guideField(v.x, v.y + h, v.z);
            nz = balls_.guideField(v.x, v.y, v.z - h) - balls_.guideField(v.x, v.y, v.z + h);
        } else {
            for (int i = 0; i < count_; ++i) {
                const MetaBall& b = balls_.balls[i];
                const float dx = v.x - b.x, dy = v.y - b.y, dz = v.z - b.z;
                const float w = inverseSquare(dx, dy, dz);
                nx += dx * w * w;
                ny += dy * w * w;
                nz += dz * w * w;
            }
        }
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (length > 0) {
            nx /= length;
            ny /= length;
            nz /= length;
        }
        v.nx = nx;
        v.ny = ny;
        v.nz = nz;
    }

    // The first ball wins a tie.
    void setNearestBallColour(MetaballVertex& v) const {
        const MetaBall* nearest = nullptr;
        float best = 0;
        for (int i = 0; i < count_; ++i) {
            const MetaBall& ball = balls_.balls[i];
            float dx = v.x - ball.x, dy = v.y - ball.y, dz = v.z - ball.z;
            float d = dx * dx + dy * dy + dz * dz;
            if (!nearest || d < best) {
                best = d;
                nearest = &ball;
            }
        }
        if (!nearest) return;
        v.r = nearest->r;
        v.g = nearest->g;
        v.b = nearest->b;
        v.a = nearest->a;
    }

    const Metaballs& balls_;
    const Grid& grid_;
    MetaballVertexSink& sink_;
    const Metaballs::Normals normals_;
    const float iso_;
    const int count_ = balls_.ballCount();
    int vertices_ = 0;
    std::vector<int> edgeSlots_;  // per grid point and axis: index into shared_, -1 none yet
    std::vector<MetaballVertex> shared_;
};

}  // namespace

void Metaballs::fillFromTile(const Tile& tile) {
    const float S = isoScale, c = 0.65f * S, P = phase;
    const bool classic = options.game_style == kClassicTetris;
    int count = 0;
    for (int i = 0; i < tile.rows; ++i)
        for (int j = 0; j < tile.columns; ++j) {
            const Block& block = tile.at(i, j);
            if (block.empty() || count == kMaxBalls) continue;
            const float fj = static_cast<float>(j), fi = static_cast<float>(i);
            MetaBall& ball = balls[count++];
            ball.x = (fj + c + 0.15f * std::sin(0.2f * P * fj)) / (c + 3.15f);
            ball.y = (fi + c + 0.15f * std::cos(P * (fi + 1))) / (c + 3.15f);
            ball.z = 0.5f * S;
            // In classic tetris the whole tile shows the tile's colour, as
            // in every other block style.
            Rgba colour = classic ? palette.colour(tile.color, tile.fade)
                                  : palette.colour(block.color, block.fade);
            ball.r = colour.r;
            ball.g = colour.g;
            ball.b = colour.b;
            ball.a = colour.a;
        }
    balls[count] = MetaBall{};
}

int Metaballs::ballCount() const {
    int count = 0;
    while (count < kMaxBalls && !(balls[count].x == -1 && balls[count].r == -1)) ++count;
    return count;
}

float Metaballs::field(float x, float y, float z) const {
    float sum = 0;
    for (const MetaBall* b = balls; b < balls + kMaxBalls && !(b->x == -1 && b->r == -1); ++b)
        sum += inverseSquare(x - b->x, y - b->y, z - b->z);
    return sum;
}

float Metaballs::guideField(float x, float y, float z) const {
    float sum = 0;
    for (const Point3& h : guideBalls) sum += inverseSquare(x - h.x, y - h.y, z - h.z);
    return sum;
}

int Metaballs::polygonise(MetaballVertexSink& sink, Sampling sampling, Normals normals) const {
    const int vertices = surface(sink, sampling, normals);
    triangleCount += vertices;
    return vertices;
}

int Metaballs::surface(MetaballVertexSink& sink, Sampling sampling, Normals normals) const {
    Grid grid;
    grid.n = std::min(gridSize, kMaxGridSize);
    if (grid.n < 1) return 0;
    grid.s = isoScale * cellSize;
    grid.first = grid.n / 3;
    grid.last = 2 * grid.n / 3;
    const int n = grid.n;

    const bool cachedPass = sampling == Sampling::kCached;

    // Field values at every grid point of the pass, z fastest.
    std::vector<float> cache;
    if (cachedPass) {
        cache.resize(grid.points());
        std::size_t i = 0;
        for (int a = 0; a <= n; ++a)
            for (int b = 0; b <= n; ++b)
                for (int k = grid.first; k <= grid.last + 1; ++k)
                    cache[i++] = field(grid.at(a), grid.at(b), grid.at(k));
    }

    Polygoniser polygoniser(*this, grid, sink, normals, cachedPass);
    float value[8];
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int k = grid.first; k <= grid.last; ++k) {
                for (int m = 0; m < 8; ++m) {
                    const int* o = kCubeCorners[m];
                    value[m] = cachedPass
                                   ? cache[grid.point(a + o[0], b + o[1], k + o[2])]
                                   : field(grid.at(a + o[0]), grid.at(b + o[1]), grid.at(k + o[2]));
                }
                polygoniser.cube(a, b, k, value);
            }
    return polygoniser.vertices();
}

int Metaballs::gridForSize(float pixelsAcross) const {
    const int wanted = static_cast<int>(std::lround(pixelsAcross / kCubePixels));
    return std::clamp(wanted, std::min(kFewestCubes, gridSize), gridSize);
}

Metaballs Metaballs::withGrid(int cubes) const {
    Metaballs coarser = *this;
    if (cubes > 0 && cubes != gridSize) {
        // The box keeps its extent whatever the cell size was set to.
        coarser.cellSize = cellSize * static_cast<float>(gridSize) / static_cast<float>(cubes);
        coarser.gridSize = cubes;
    }
    return coarser;
}

void Metaballs::advanceReflective(float seconds) {
    const float steps = seconds / kInitialFrameTime;
    tumble += kTumblePerStep * steps;
    spin += kSpinPerStep * steps;
    phase += kPhasePerStep * steps;
    const float w = 1.0f + 0.75f * std::sin(phase);
    for (Point3& h : guideBalls) h = {0.5f, 0.5f, 0.5f};
    guideBalls[0].x *= w;
    guideBalls[1].y *= w;
    guideBalls[2].z *= w;
}

}  // namespace mossbrick
