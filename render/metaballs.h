#pragma once
// A tile as one soft body: every block is a point charge, and the surface
// where the summed field 1 / distance^2 reaches isoValue is polygonised with
// marching cubes over a box of edge isoScale. Block style 6 draws every tile
// this way; with environment mapping on, the frame also draws the falling
// tile once more as a large, tumbling, reflective body. One object, a member
// of the game view; the expert settings change its four tuning values.
#include "game/presentation.h"

namespace mossbrick {

struct Tile;

// One ball of the surface field: a centre in the sampled box and the
// block's colour.
struct MetaBall {
    float x = -1, y = 0, z = 0;
    float r = -1, g = 0, b = 0;
};

// One vertex of the polygonised surface, in the sampled box: colour of the
// nearest ball (alpha 1), then normal, then position.
struct MetaballVertex {
    float r = 0, g = 0, b = 0;
    float nx = 0, ny = 0, nz = 0;
    float x = 0, y = 0, z = 0;
};

// Receives the triangles of polygonise, three vertices each, inside a
// triangle batch the caller has begun.
class MetaballVertexSink {
  public:
    virtual ~MetaballVertexSink() = default;
    virtual void vertex(const MetaballVertex& v) = 0;
};

class Metaballs {
  public:
    static constexpr int kMaxBalls = 9;  // one per block of a 3 x 3 tile

    // Fills `balls` from the blocks of `tile`, row by row, wobbling with
    // `phase`, and ends the list with a terminator (x and r -1).
    void fillFromTile(const Tile& tile);
    // Emits the surface F = isoValue of `balls` into `sink`; adds 1 to
    // triangleCount per vertex.
    void polygonise(MetaballVertexSink& sink) const;
    // The reflective body of the falling tile last given to fillFromTile:
    // cube mapping (environmentMapping 2) or sphere mapping with
    // `sphereMapTexture` (1), tumbling and pulsing with every call. Needs a
    // current GL context.
    void drawReflective(int environmentMapping, unsigned sphereMapTexture);

    // ---- Tuning values and state, as the expert settings address them ----
    float cellSize = 0.0625f;   // cube edge relative to isoScale, normally 1 / gridSize
    int gridSize = 16;          // cubes along x and y
    float phase = 0;            // wobble of the balls, advanced by drawReflective
    Point3 guideBalls[3] = {};  // centres of the normal field
    MetaBall balls[kMaxBalls + 1];
    float isoScale = 1.0f;   // edge of the sampled box and scale of the ball layout
    float isoValue = 80.0f;  // threshold of the surface
};

}  // namespace mossbrick
