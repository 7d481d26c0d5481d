#include "render/geometry/block_geometry.h"

#include <algorithm>
#include <cmath>

#include "game/tile.h"

namespace mossbrick {

namespace {

// The chamfered box is made of 26 facets, one per direction d with each
// component in {-1, 0, 1}: six faces (one non-zero component), twelve
// chamfers (two) and eight corners (three). A facet's vertices take, on the
// axes where d is 0, the two inner levels of that axis; on the others, for
// each such axis j, one point lies on j's outer level and the remaining
// non-zero axes on their inner level. That yields 4, 4 and 3 vertices.
struct AxisLevels {
    float outerLo, innerLo, innerHi, outerHi;
};

using Direction = std::array<int, 3>;

constexpr float kChamferNormal = 0.70710678f;
constexpr float kCornerNormal = 0.57735027f;

// Faces, then chamfers, then corners; faces in the box style's order.
constexpr std::array<Direction, 26> kDirections = {{
    {0, 0, 1},   {0, 0, -1}, {0, 1, 0},   {0, -1, 0},  {1, 0, 0},    {-1, 0, 0}, {0, 1, 1},
    {0, -1, 1},  {1, 0, 1},  {-1, 0, 1},  {0, 1, -1},  {0, -1, -1},  {1, 0, -1}, {-1, 0, -1},
    {1, 1, 0},   {1, -1, 0}, {-1, 1, 0},  {-1, -1, 0}, {1, 1, 1},    {1, -1, 1}, {-1, 1, 1},
    {-1, -1, 1}, {1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, -1},
}};

int nonZero(const Direction& d) {
    return (d[0] != 0) + (d[1] != 0) + (d[2] != 0);
}

float outer(const AxisLevels& a, int sign) {
    return sign < 0 ? a.outerLo : a.outerHi;
}
float inner(const AxisLevels& a, int sign) {
    return sign < 0 ? a.innerLo : a.innerHi;
}

void setPosition(GeomVertex& v, const float p[3]) {
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
}

// Fills the positions and the normal of the facet of direction d; turns the
// vertex order so that the winding agrees with the normal.
void buildFacet(const Direction& d, const AxisLevels levels[3], Facet& f) {
    int zeroAxes[3], zeroCount = 0, setAxes[3], setCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0)
            zeroAxes[zeroCount++] = i;
        else
            setAxes[setCount++] = i;
    }
    // The point of the non-zero axes where axis setAxes[k] is on its outer level.
    auto rimPoint = [&](int k, float p[3]) {
        for (int m = 0; m < setCount; ++m) {
            int axis = setAxes[m];
            p[axis] = m == k ? outer(levels[axis], d[axis]) : inner(levels[axis], d[axis]);
        }
    };
    float p[4][3] = {};
    if (setCount == 1) {
        int a = zeroAxes[0], b = zeroAxes[1];
        const float as[4] = {levels[a].innerLo, levels[a].innerHi, levels[a].innerHi,
                             levels[a].innerLo};
        const float bs[4] = {levels[b].innerLo, levels[b].innerLo, levels[b].innerHi,
                             levels[b].innerHi};
        for (int i = 0; i < 4; ++i) {
            rimPoint(0, p[i]);
            p[i][a] = as[i];
            p[i][b] = bs[i];
        }
        f.count = 4;
    } else if (setCount == 2) {
        int a = zeroAxes[0];
        rimPoint(0, p[0]);
        rimPoint(0, p[1]);
        rimPoint(1, p[2]);
        rimPoint(1, p[3]);
        p[0][a] = p[3][a] = levels[a].innerLo;
        p[1][a] = p[2][a] = levels[a].innerHi;
        f.count = 4;
    } else {
        for (int k = 0; k < 3; ++k) rimPoint(k, p[k]);
        f.count = 3;
    }
    float scale = setCount == 1 ? 1.0f : setCount == 2 ? kChamferNormal : kCornerNormal;
    f.nx = d[0] * scale;
    f.ny = d[1] * scale;
    f.nz = d[2] * scale;

    float e1[3], e2[3];
    for (int i = 0; i < 3; ++i) {
        e1[i] = p[1][i] - p[0][i];
        e2[i] = p[2][i] - p[0][i];
    }
    float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                      e1[0] * e2[1] - e1[1] * e2[0]};
    bool flip = cross[0] * d[0] + cross[1] * d[1] + cross[2] * d[2] < 0;
    for (int i = 0; i < f.count; ++i) setPosition(f.v[i], p[flip ? f.count - 1 - i : i]);
}

AxisLevels unitAxis(float origin, float bevel) {
    return {origin, origin + bevel, origin + 1 - bevel, origin + 1};
}

// Texture coordinates of a beveled-block vertex, in block-local units:
// facets that face the viewer or away from it map (x, y); the sides map
// the coordinate that runs along them together with the depth across them.
void beveledTexCoords(Facet& f, const float origin[3], float bevel) {
    float depthSpan = 1 - 2 * bevel;
    for (int i = 0; i < f.count; ++i) {
        GeomVertex& v = f.v[i];
        float lx = v.x - origin[0], ly = v.y - origin[1], lz = v.z - origin[2];
        float depth = depthSpan > 0 ? (lz - bevel) / depthSpan : 0;
        if (f.nz != 0) {
            v.u = lx;
            v.v = ly;
        } else if (f.nx == 0) {  // top and bottom faces and bridge strips along x
            v.u = lx;
            v.v = depth;
        } else {  // left and right faces, bridge strips along y, chamfers along z
            v.u = depth;
            v.v = ly;
        }
    }
}

void paint(Facet& f, Rgba colour) {
    for (int i = 0; i < f.count; ++i) f.v[i].colour = colour;
}

bool touchesOccupiedSide(const Direction& d, Neighbours n) {
    return (d[0] < 0 && n.left) || (d[0] > 0 && n.right) || (d[1] > 0 && n.above) ||
           (d[1] < 0 && n.below);
}

// The eight-sided prism between a block and its neighbour along `axis`
// (0 right, 1 up): the ring of facets whose direction is 0 on that axis,
// stretched from the block's inner level F to the neighbour's 1 + B.
void emitBridge(FacetSink& sink, const float origin[3], float bevel, int axis, Rgba from, Rgba to) {
    AxisLevels levels[3];
    for (int i = 0; i < 3; ++i) levels[i] = unitAxis(origin[i], bevel);
    float start = origin[axis] + 1 - bevel, end = origin[axis] + 1 + bevel;
    levels[axis] = {start, start, end, end};
    for (int k = 0; k < 18; ++k) {
        const Direction& d = kDirections[k];
        if (d[axis] != 0 || nonZero(d) == 3) continue;
        Facet f;
        buildFacet(d, levels, f);
        beveledTexCoords(f, origin, bevel);
        for (int i = 0; i < f.count; ++i) {
            float along = axis == 0 ? f.v[i].x : f.v[i].y;
            f.v[i].colour = along > start ? to : from;
        }
        sink.facet(f);
    }
}

}  // namespace

Neighbours tileNeighbours(const Tile& tile, int r, int c) {
    auto occupied = [&](int rr, int cc) {
        return rr >= 0 && rr < tile.rows && cc >= 0 && cc < tile.columns &&
               !tile.at(rr, cc).empty();
    };
    return {occupied(r, c - 1), occupied(r, c + 1), occupied(r + 1, c), occupied(r - 1, c)};
}

void emitBeveledTile(FacetSink& sink, const Tile& tile, bool classic, float bevel) {
    for (int r = 0; r < tile.rows; ++r)
        for (int c = 0; c < tile.columns; ++c) {
            const Block& block = tile.at(r, c);
            if (block.empty()) continue;
            Neighbours n = tileNeighbours(tile, r, c);
            Rgba own = classic ? palette.colour(tile.color, tile.fade)
                               : palette.colour(block.color, block.fade);
            // The bridge blends towards the neighbour's colour but keeps this
            // block's transparency.
            Rgba right = own, upper = own;
            if (!classic && n.right) right = palette.colour(tile.at(r, c + 1).color, block.fade);
            if (!classic && n.above) upper = palette.colour(tile.at(r + 1, c).color, block.fade);
            emitBeveledBlock(sink, static_cast<float>(c), static_cast<float>(r), 0, bevel, own, n,
                             right, upper);
        }
}

void emitBeveledBlock(FacetSink& sink, float x, float y, float z, float bevel, Rgba colour,
                      Neighbours neighbours, Rgba rightColour, Rgba upperColour) {
    bevel = std::clamp(bevel, 0.0f, 0.49f);
    const float origin[3] = {x, y, z};
    AxisLevels levels[3];
    for (int i = 0; i < 3; ++i) levels[i] = unitAxis(origin[i], bevel);
    // Without a chamfer only the faces are left, and neighbours simply
    // touch, so no bridge is needed.
    int facets = bevel > 0 ? 26 : 6;
    for (int k = 0; k < facets; ++k) {
        const Direction& d = kDirections[k];
        if (touchesOccupiedSide(d, neighbours)) continue;
        Facet f;
        buildFacet(d, levels, f);
        beveledTexCoords(f, origin, bevel);
        paint(f, colour);
        sink.facet(f);
    }
    if (bevel <= 0) return;
    if (neighbours.right) emitBridge(sink, origin, bevel, 0, colour, rightColour);
    if (neighbours.above) emitBridge(sink, origin, bevel, 1, colour, upperColour);
}

void emitBeveledBox(FacetSink& sink, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
                    float bevel, Rgba colour) {
    AxisLevels levels[3];
    for (int i = 0; i < 3; ++i) levels[i] = {lo[i], lo[i] + bevel, hi[i] - bevel, hi[i]};
    for (const Direction& d : kDirections) {
        Facet f;
        buildFacet(d, levels, f);
        paint(f, colour);
        sink.facet(f);
    }
}

void emitBox(FacetSink& sink, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
             Rgba colour) {
    AxisLevels levels[3];
    for (int i = 0; i < 3; ++i) levels[i] = {lo[i], lo[i], hi[i], hi[i]};
    for (int k = 0; k < 6; ++k) {
        Facet f;
        buildFacet(kDirections[k], levels, f);
        paint(f, colour);
        sink.facet(f);
    }
}

void emitFlatSquare(FacetSink& sink, float x, float y, float z, Rgba colour) {
    Facet f;
    f.count = 4;
    f.nz = 1;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        f.v[i].x = x + corners[i][0];
        f.v[i].y = y + corners[i][1];
        f.v[i].z = z;
        f.v[i].u = corners[i][0];
        f.v[i].v = corners[i][1];
        f.v[i].colour = colour;
    }
    sink.facet(f);
}

std::array<LinePoint, 8> wireframeSquare(float x, float y, float z) {
    const float s = 0.95f;
    LinePoint a{x, y, z}, b{x + s, y, z}, c{x + s, y + s, z}, d{x, y + s, z};
    return {a, b, b, c, c, d, d, a};
}

std::array<LinePoint, 16> cellOutlineStrip(float x, float y, float z) {
    // Around the back square, up to the front, around the front square, and
    // the three remaining long edges walked there and back.
    const float o[16][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1},
                            {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0},
                            {1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}};
    std::array<LinePoint, 16> strip;
    for (int i = 0; i < 16; ++i) strip[i] = {x + o[i][0], y + o[i][1], z + o[i][2]};
    return strip;
}

HelperLine helperLineFor(const Tile& tile) {
    float sumColumn = 0, sumRow = 0;
    int count = 0;
    for (int r = 0; r < 3 && r < tile.rows; ++r)
        for (int c = 0; c < 3 && c < tile.columns; ++c)
            if (!tile.at(r, c).empty()) {
                sumColumn += static_cast<float>(c);
                sumRow += static_cast<float>(r);
                ++count;
            }
    float avgColumn = count ? sumColumn / static_cast<float>(count) : 0;
    float avgRow = count ? sumRow / static_cast<float>(count) : 0;
    return {static_cast<float>(tile.column) + avgColumn + 0.5f,
            static_cast<float>(tile.row) + avgRow + 0.5f};
}

std::array<FrameBar, 3> frameBars(int columns, int rows) {
    float w = static_cast<float>(columns), h = static_cast<float>(rows);
    return {{{-1, 0, 0, h}, {-1, -1, w + 1, 0}, {w, 0, w + 1, h}}};
}

bool tubedBlockHasSphere(Neighbours n) {
    int k = n.left + n.right + n.above + n.below;
    if (k < 2) return true;
    if (k > 2) return false;
    bool straight = (n.left && n.right) || (n.above && n.below);
    return !straight;
}

}  // namespace mossbrick
