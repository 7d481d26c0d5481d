#pragma once
// The shapes of the block styles, computed apart from OpenGL: emitters
// write flat facets (triangles and quadrilaterals with a facet normal and
// per-vertex colour and texture coordinates) into a FacetSink. The renderer's
// sink sends them to OpenGL; tests count and inspect them.
//
// Units are playfield cells. A block's lower-left-back corner is its origin
// and it fills one unit cube; z = 1 is the face towards the viewer.
#include <array>

#include "render/geometry/palette.h"

namespace mossbrick {

struct Tile;

struct GeomVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    Rgba colour;
};

// A convex planar polygon of 3 or 4 vertices, wound counter-clockwise when
// seen from the side its normal points to.
struct Facet {
    int count = 0;
    float nx = 0, ny = 0, nz = 0;
    GeomVertex v[4];
};

class FacetSink {
  public:
    virtual ~FacetSink() = default;
    virtual void facet(const Facet& f) = 0;
};

// Which sides of a block have a block of the same tile next to them.
struct Neighbours {
    bool left = false, right = false, above = false, below = false;
};

// The neighbours of matrix cell (r, c) inside its tile; cells outside the
// 3 x 3 matrix count as empty.
Neighbours tileNeighbours(const Tile& tile, int r, int c);

// One block of the beveled style at (x, y, z) with chamfer width `bevel`.
// Facets towards occupied sides are left out, and a block with a right or
// upper neighbour also emits the bridge that fuses it with that neighbour,
// its colour blending from `colour` to `rightColour` / `upperColour`.
// With bevel 0 the block is a plain cube without its inner faces and
// without bridges. Bevels are clamped to 0..0.49.
void emitBeveledBlock(FacetSink& sink, float x, float y, float z, float bevel, Rgba colour,
                      Neighbours neighbours, Rgba rightColour, Rgba upperColour);

// Every block of a tile in the beveled style, at its matrix cell (c, r, 0),
// fused with its neighbours inside the tile. Outside classic tetris each
// block has its own colour and the bridges blend to the neighbour's colour
// with the block's fade; in classic tetris everything has the tile's.
void emitBeveledTile(FacetSink& sink, const Tile& tile, bool classic, float bevel);

// A box from lo to hi with chamfers of width `bevel` on every edge and
// corner (six faces, twelve chamfers, eight corner triangles), all in one
// colour and without texture coordinates: the bars of the beveled frame.
void emitBeveledBox(FacetSink& sink, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
                    float bevel, Rgba colour);

// The six faces of the box from lo to hi, in the order front (+z), back,
// top (+y), bottom, right (+x), left.
void emitBox(FacetSink& sink, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
             Rgba colour);

// The unit square at (x, y) in the plane z, facing +z.
void emitFlatSquare(FacetSink& sink, float x, float y, float z, Rgba colour);

// ---- Lines -------------------------------------------------------------------

struct LinePoint {
    float x = 0, y = 0, z = 0;
};

// The four segments (eight points) of a wireframe block: a square of side
// 0.95 at (x, y) in the plane z, leaving a gap to the neighbours.
std::array<LinePoint, 8> wireframeSquare(float x, float y, float z);

// The twelve edges of the unit cube at (x, y, z) as one line strip of 16
// points (some edges are walked twice).
std::array<LinePoint, 16> cellOutlineStrip(float x, float y, float z);

// The one helper line under the falling tile: it stands at `x` and runs
// from `top` down to the floor. The averages are taken over the occupied
// cells of the tile's 3 x 3 matrix (0 when none is occupied).
struct HelperLine {
    float x = 0;
    float top = 0;
};
HelperLine helperLineFor(const Tile& tile);

// The border of the playfield as three bars (left, bottom, right), each a
// rectangle from (x0, y0) to (x1, y1), for a field of W columns and H rows.
struct FrameBar {
    float x0, y0, x1, y1;
};
std::array<FrameBar, 3> frameBars(int columns, int rows);

// Whether a block of the tubed style draws its sphere: with fewer than two
// neighbours, or with two that meet at a corner.
bool tubedBlockHasSphere(Neighbours neighbours);

}  // namespace mossbrick
