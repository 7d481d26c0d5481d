#pragma once
// A tile as one soft body: every block is a point charge, and the surface
// where the summed field 1 / distance^2 reaches isoValue is polygonised with
// marching cubes over a box of edge isoScale. Block style 6 draws every tile
// this way; with environment mapping on, the frame also draws the falling
// tile once more as a large, tumbling, reflective body. One object, a member
// of the game view; the expert settings change its four tuning values
// through the MetaballParams it is made of.
//
// The field and the polygoniser are free of OpenGL (metaballs.cpp): the
// surface goes into a vertex sink. drawReflective is the GL half
// (metaball_drawing.cpp).
#include "common/metaball_params.h"
#include "game/presentation.h"

namespace mossbrick {

struct Tile;

// One ball of the surface field: a centre in the sampled box and the
// block's colour, its fade as alpha. A ball with x and r of -1 ends the list.
struct MetaBall {
    float x = -1, y = 0, z = 0;
    float r = -1, g = 0, b = 0, a = 1;
};

// One vertex of the polygonised surface, in the sampled box: colour of the
// nearest ball, then normal, then position.
struct MetaballVertex {
    float r = 0, g = 0, b = 0, a = 1;
    float nx = 0, ny = 0, nz = 0;
    float x = 0, y = 0, z = 0;
};

// Receives the triangles of polygonise, three vertices each, wound
// counter-clockwise seen from outside the body.
class MetaballVertexSink {
  public:
    virtual ~MetaballVertexSink() = default;
    virtual void vertex(const MetaballVertex& v) = 0;
};

class Metaballs : public MetaballParams {
  public:
    static constexpr int kMaxBalls = 9;  // one per block of a 3 x 3 tile
    // Largest grid the polygoniser samples (the slider stops at 50), so a
    // stray value cannot ask for gigabytes of field values.
    static constexpr int kMaxGridSize = 64;

    // How a pass evaluates the field. kCached evaluates each grid point once
    // and works out the vertex on each cut grid edge once for all the cubes
    // around it; kPerCorner evaluates the eight corners of every cube and
    // every cube's own edge vertices afresh. Both give the same triangles.
    enum class Sampling { kCached, kPerCorner };

    // Fills `balls` from the blocks of `tile`, row by row, wobbling with
    // `phase`, and ends the list with a terminator (x and r -1). Colours are
    // the blocks' (the tile's in classic tetris) with their fade as alpha.
    void fillFromTile(const Tile& tile);
    int ballCount() const;

    // Where the vertex normals come from: the guide field around the three
    // guide balls (the reflective body, whose mirror image swims as they
    // pulse), or the surface field itself, which gives each body its true
    // outward normals (the tiles of the metaball style).
    enum class Normals { kGuideField, kSurfaceField };

    // Emits the surface F = isoValue of `balls` over the middle third of the
    // box's depth into `sink`; adds 1 to triangleCount per vertex and
    // returns the number of vertices.
    int polygonise(MetaballVertexSink& sink, Sampling sampling = Sampling::kCached,
                   Normals normals = Normals::kGuideField) const;
    // The same without counting: touches nothing but `sink`, so that tiles
    // can be polygonised on several threads at once.
    int surface(MetaballVertexSink& sink, Sampling sampling = Sampling::kCached,
                Normals normals = Normals::kGuideField) const;

    // Level of detail: the cubes along x and y for a box that spans
    // `pixelsAcross` pixels on the screen, about kCubePixels a cube, at
    // most gridSize and at least kFewestCubes (or gridSize if that is less).
    static constexpr float kCubePixels = 4.0f;
    static constexpr int kFewestCubes = 6;
    int gridForSize(float pixelsAcross) const;
    // A copy that samples the same box with `cubes` cubes a side.
    Metaballs withGrid(int cubes) const;

    // The reflective body of the falling tile last given to fillFromTile:
    // cube mapping (environmentMapping 2) or sphere mapping with
    // `sphereMapTexture` (1), tumbling and pulsing with every call by
    // advanceReflective(frameTime). Needs a current GL context.
    void drawReflective(int environmentMapping, unsigned sphereMapTexture);

    // One frame of the reflective body's motion: tumble, spin and phase move
    // by their step per 1/80 s, scaled by `seconds`; the guide balls pulse
    // with the new phase.
    void advanceReflective(float seconds);

    // The surface field and the normal field at a point of the box.
    float field(float x, float y, float z) const;
    float guideField(float x, float y, float z) const;

    // ---- State ---------------------------------------------------------------
    float phase = 0;  // wobble of the balls, advanced by drawReflective
    // Centres of the guide field; at the origin until the first reflective
    // draw moves them.
    Point3 guideBalls[3] = {};
    MetaBall balls[kMaxBalls + 1];
    // Tumble about x and spin about z of the reflective body, degrees.
    float tumble = 0;
    float spin = 0;
};

}  // namespace mossbrick
