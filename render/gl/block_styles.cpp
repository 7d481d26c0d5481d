#include "render/gl/block_styles.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "common/frame_stats.h"
#include "game/block.h"
#include "game/playfield.h"
#include "game/tile.h"
#include "options/options.h"
#include "options/variant_tables.h"
#include "render/geometry/block_geometry.h"
#include "render/geometry/metaballs.h"
#include "render/geometry/palette.h"
#include "render/geometry/tile_mesh.h"
#include "render/gl/block_symbols.h"
#include "render/gl/gl_context_objects.h"
#include "render/gl/metaball_drawing.h"
#include "render/gl/tile_list_cache.h"

namespace mossbrick {

namespace {

// ---- Sending facets --------------------------------------------------------

// Sends facets into an open batch: as triangles (quadrilaterals split in
// two) or as quadrilaterals (triangles repeat their last vertex). Without
// colours the colour current in OpenGL stays (classic tetris sets it once
// per tile, the border once for all its bars).
class GlFacetSink final : public FacetSink {
  public:
    enum Mode { kTriangles, kQuads };
    GlFacetSink(Mode mode, bool colours) : mode_(mode), colours_(colours) {}

    void facet(const Facet& f) override {
        glNormal3f(f.nx, f.ny, f.nz);
        if (f.count == 3) {
            for (int i = 0; i < 3; ++i) vertex(f.v[i]);
            if (mode_ == kQuads) vertex(f.v[2]);
        } else if (mode_ == kQuads) {
            for (int i = 0; i < 4; ++i) vertex(f.v[i]);
        } else {
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int i : order) vertex(f.v[i]);
        }
    }

  private:
    void vertex(const GeomVertex& v) {
        if (colours_) glColor4f(v.colour.r, v.colour.g, v.colour.b, v.colour.a);
        glTexCoord2f(v.u, v.v);
        glVertex3f(v.x, v.y, v.z);
    }

    Mode mode_;
    bool colours_;
};

bool classicTetris() {
    return options.game_style == kClassicTetris;
}

void setColour(Rgba c) {
    glColor4f(c.r, c.g, c.b, c.a);
}

int currentSlices() {
    return options.slices < 3 ? 3 : (options.slices > 200 ? 200 : options.slices);
}

GLUquadric* quadric() {
    static GLUquadric* q = [] {
        GLUquadric* made = gluNewQuadric();
        gluQuadricNormals(made, GLU_SMOOTH);
        gluQuadricTexture(made, GL_FALSE);
        return made;
    }();
    return q;
}

// The slice count the tubed style may use at most: the `slices` option of
// its first use, as its shapes were always made once for the whole run.
int tubedMaxSlices() {
    static const int frozen = currentSlices();
    return frozen;
}

// How many pixels one unit spans on screen at (x, y, z) of the modelview
// in effect.
float pixelsPerUnitAt(float x, float y, float z) {
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float depth = -(modelview[2] * x + modelview[6] * y + modelview[10] * z + modelview[14]);
    if (depth <= 0) return 1e6f;  // at or behind the eye: as fine as allowed
    const float scale = std::sqrt(modelview[0] * modelview[0] + modelview[1] * modelview[1] +
                                  modelview[2] * modelview[2]);
    return scale * projection[5] * static_cast<float>(viewport[3]) / 2 / depth;
}

// The same at the centre of the tile about to be drawn (tile-local cells).
float pixelsPerUnitAtTile() {
    return pixelsPerUnitAt(1.5f, 1.5f, 0.5f);
}

const StripMesh& cachedSphere(int slices) {
    static std::map<int, StripMesh> meshes;
    auto found = meshes.find(slices);
    if (found == meshes.end()) found = meshes.emplace(slices, sphereMesh(slices)).first;
    return found->second;
}

const StripMesh& cachedHalfTube(int slices, int dx, int dy) {
    static std::map<std::array<int, 3>, StripMesh> meshes;
    const std::array<int, 3> key{slices, dx, dy};
    auto found = meshes.find(key);
    if (found == meshes.end()) found = meshes.emplace(key, halfTubeMesh(slices, dx, dy)).first;
    return found->second;
}

// A mesh at (x, y, z), into the display list being compiled.
void emitMesh(const StripMesh& mesh, float x, float y, float z) {
    for (const std::vector<int>& strip : mesh.strips) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int index : strip) {
            const MeshVertex& v = mesh.vertices[static_cast<std::size_t>(index)];
            glNormal3f(v.nx, v.ny, v.nz);
            glVertex3f(x + v.x, y + v.y, z + v.z);
        }
        glEnd();
    }
}

void drawBeveledTile(const Tile& tile, bool classic, TileListCache& lists) {
    const float bevel = options.bevelation;
    lists.call(tileMeshKey(tile, kBeveledBoxStyle, classic, bevel, 0), [&] {
        GlFacetSink sink(GlFacetSink::kTriangles, !classic);
        glBegin(GL_TRIANGLES);
        emitBeveledTile(sink, tile, classic, bevel);
        glEnd();
    });
    triangleCount += 25 * tile.blockCount();
}

// Spheres centred in their cells (round) or on the cells' corners with
// half tubes towards their neighbours (tubed), as one list per tile shape.
// Round spheres follow the level of detail. The tubed style keeps its full
// slice count: its tube ends lie on the sphere's surface and its tubes meet
// without a sphere at junctions, so any coarser polygon than the tubes' own
// opens gaps there.
void drawSphereTile(const Tile& tile, bool classic, bool tubed, TileListCache& lists) {
    const int maxSlices = tubed ? tubedMaxSlices() : currentSlices();
    const int slices = tubed ? maxSlices : slicesForSize(pixelsPerUnitAtTile(), maxSlices);
    const float offset = tubed ? 0.0f : 0.5f;
    int triangles = 0;
    for (int r = 0; r < tile.rows; ++r)
        for (int c = 0; c < tile.columns; ++c) {
            if (tile.at(r, c).empty()) continue;
            const Neighbours n = tileNeighbours(tile, r, c);
            if (!tubed || tubedBlockHasSphere(n)) triangles += slices * slices;
            if (tubed) triangles += maxSlices * (n.left + n.right + n.above + n.below);
        }
    lists.call(tileMeshKey(tile, tubed ? kRoundTubedStyle : kRoundStyle, classic, 0, slices), [&] {
        for (int r = 0; r < tile.rows; ++r)
            for (int c = 0; c < tile.columns; ++c) {
                const Block& block = tile.at(r, c);
                if (block.empty()) continue;
                if (!classic) setColour(palette.colour(block.color, block.fade));
                const float x = static_cast<float>(c) + offset, y = static_cast<float>(r) + offset;
                const Neighbours n = tileNeighbours(tile, r, c);
                if (!tubed || tubedBlockHasSphere(n)) emitMesh(cachedSphere(slices), x, y, offset);
                if (!tubed) continue;
                const int dirs[4][3] = {
                    {n.left, -1, 0}, {n.right, 1, 0}, {n.above, 0, 1}, {n.below, 0, -1}};
                for (const auto& d : dirs)
                    if (d[0]) emitMesh(cachedHalfTube(maxSlices, d[1], d[2]), x, y, 0);
            }
    });
    triangleCount += triangles;
}

// The metaballs of style 6: the game view's, so that its expert settings
// show; a frame drawn without a view (benchmark, tests) uses its own.
Metaballs* tileMetaballs = nullptr;

Metaballs& metaballsForTiles() {
    static Metaballs ownMetaballs;
    return tileMetaballs ? *tileMetaballs : ownMetaballs;
}

void drawBatchedTile(const Tile& tile, int style, GlContextObjects& gl) {
    // Outlines face the viewer like the flat squares, so lighting treats
    // them alike instead of using whatever normal was sent last.
    if (style == kWireframeStyle) glNormal3f(0, 0, 1);
    glBegin(style == kWireframeStyle ? GL_LINES : GL_QUADS);
    for (int r = 0; r < tile.rows; ++r)
        for (int c = 0; c < tile.columns; ++c)
            drawBlock(style, tile.at(r, c), static_cast<float>(c), static_cast<float>(r), 0, gl);
    glEnd();
}

// ---- Border --------------------------------------------------------------

// The bar's rectangle at z = 0, facing the viewer.
void barRectangle(GLenum primitive, const FrameBar& bar) {
    glNormal3f(0, 0, 1);
    glBegin(primitive);
    glVertex3f(bar.x0, bar.y0, 0);
    glVertex3f(bar.x1, bar.y0, 0);
    glVertex3f(bar.x1, bar.y1, 0);
    glVertex3f(bar.x0, bar.y1, 0);
    glEnd();
}

void drawFrameBar(int style, const FrameBar& bar) {
    if (style == kWireframeStyle) {
        barRectangle(GL_LINE_LOOP, bar);
    } else if (style == kFlatStyle) {
        barRectangle(GL_QUADS, bar);
    } else {
        GlFacetSink sink(GlFacetSink::kQuads, false);
        glBegin(GL_QUADS);
        emitBox(sink, {bar.x0, bar.y0, 0}, {bar.x1, bar.y1, 1}, Rgba{});
        glEnd();
    }
}

void drawBeveledFrame(const Playfield& field) {
    // The bars are chamfered boxes 0.1 proud of the frame of the other
    // styles on the back and lifted 0.1 towards the viewer, so their outer
    // surfaces line up with the plain bars.
    GlFacetSink sink(GlFacetSink::kQuads, false);
    glBegin(GL_QUADS);
    for (const FrameBar& bar : frameBars(field.width, field.height))
        emitBeveledBox(sink, {bar.x0, bar.y0, 0.1f}, {bar.x1, bar.y1, 1.1f}, 0.1f, Rgba{});
    glEnd();
}

void drawRoundFrame(const Playfield& field, RoundSphereList& sphere) {
    int n = currentSlices();
    float w = static_cast<float>(field.width), h = static_cast<float>(field.height);
    auto tube = [&](float x, float y, float length, bool alongX) {
        glPushMatrix();
        glTranslatef(x, y, 0);
        if (alongX)
            glRotatef(90, 0, 1, 0);
        else
            glRotatef(-90, 1, 0, 0);
        gluCylinder(quadric(), 0.5, 0.5, length, n, 1);
        glPopMatrix();
    };
    tube(-1, -1, h + 1, false);
    tube(w, -1, h + 1, false);
    tube(-1, -1, w + 1, true);
    const float corners[4][2] = {{-1, -1}, {w, -1}, {-1, h}, {w, h}};
    for (const auto& c : corners) {
        glPushMatrix();
        glTranslatef(c[0], c[1], 0);
        sphere.call(n);
        glPopMatrix();
    }
}

}  // namespace

void RoundSphereList::call(int slices) {
    if (name_ == 0) name_ = glGenLists(1);
    if (builtFor_ != slices) {
        glNewList(name_, GL_COMPILE);
        gluSphere(quadric(), 0.5, slices, slices / 2);
        glEndList();
        builtFor_ = slices;
    }
    glCallList(name_);
}

void RoundSphereList::deleteList() {
    if (name_ != 0) glDeleteLists(name_, 1);
    name_ = 0;
    builtFor_ = -1;
}

void setTileMetaballs(Metaballs* metaballs) {
    tileMetaballs = metaballs;
}

void prepareTiles(const std::vector<std::unique_ptr<Tile>>& tiles) {
    if (currentBlockStyle() != kMetaballStyle) return;
    const Metaballs& balls = metaballsForTiles();
    std::vector<MetaballTileJob> jobs;
    jobs.reserve(tiles.size());
    for (const auto& tile : tiles) {
        // The box spans the tile's three cells, centred where drawTile puts it.
        const float across = 3 * pixelsPerUnitAt(tile->x + 1.5f, tile->y + 1.5f, 0.5f);
        jobs.push_back({tile.get(), balls.gridForSize(across)});
    }
    prepareMetaballTiles(balls, jobs);
}

void forgetPreparedTiles() {
    forgetPreparedMetaballTiles();
}

BlockStyle currentBlockStyle() {
    return static_cast<BlockStyle>(clampIndex(options.block_style, kBlockStyleCount));
}

void drawTile(const Tile& tile, GlContextObjects& gl) {
    int style = currentBlockStyle();
    bool classic = classicTetris();
    if (classic) setColour(palette.colour(tile.color, tile.fade));
    glTranslatef(tile.x + 1.5f, tile.y + 1.5f, 0);
    glRotatef(tile.angleLag, 0, 0, 1);
    glTranslatef(-1.5f, -1.5f, 0);
    glPushMatrix();
    switch (style) {
        case kWireframeStyle:
        case kFlatStyle:
        case kBoxStyle:
            drawBatchedTile(tile, style, gl);
            break;
        case kBeveledBoxStyle:
            drawBeveledTile(tile, classic, gl.tileLists);
            break;
        case kRoundStyle:
            drawSphereTile(tile, classic, false, gl.tileLists);
            break;
        case kRoundTubedStyle:
            drawSphereTile(tile, classic, true, gl.tileLists);
            break;
        default:
            drawMetaballTile(metaballsForTiles(), tile);
    }
    glPopMatrix();
    drawTileSymbols(tile, static_cast<BlockStyle>(style), metaballsForTiles().isoScale,
                    gl.textures.name(kSymbolTextureSlot));
}

void drawBlock(int style, const Block& block, float x, float y, float z, GlContextObjects& gl,
               bool keepColour) {
    if (block.empty()) return;
    if (!keepColour && !classicTetris()) setColour(palette.colour(block.color, block.fade));
    switch (style) {
        case kWireframeStyle:
            for (const LinePoint& p : wireframeSquare(x, y, z)) glVertex3f(p.x, p.y, p.z);
            break;
        case kFlatStyle: {
            GlFacetSink sink(GlFacetSink::kQuads, false);
            emitFlatSquare(sink, x, y, z, Rgba{});
            triangleCount += 2;
            break;
        }
        case kBoxStyle: {
            GlFacetSink sink(GlFacetSink::kQuads, false);
            emitBox(sink, {x, y, z}, {x + 1, y + 1, z + 1}, Rgba{});
            triangleCount += 12;
            break;
        }
        case kBeveledBoxStyle: {
            GlFacetSink sink(GlFacetSink::kQuads, false);
            emitBeveledBlock(sink, x, y, z, options.bevelation, Rgba{}, Neighbours{}, Rgba{},
                             Rgba{});
            triangleCount += 25;
            break;
        }
        default: {
            int n = currentSlices();
            glPushMatrix();
            glTranslatef(x, y, z);
            gl.roundSphere.call(n);
            glPopMatrix();
            triangleCount += n * n;
        }
    }
}

void drawFrame(const Playfield& field, GlContextObjects& gl) {
    int style = currentBlockStyle();
    Rgba white = palette.colour(8, 1);
    glColor3f(white.r, white.g, white.b);
    if (style <= kBoxStyle) {
        for (const FrameBar& bar : frameBars(field.width, field.height)) drawFrameBar(style, bar);
    } else if (style == kBeveledBoxStyle) {
        drawBeveledFrame(field);
    } else {
        drawRoundFrame(field, gl.roundSphere);
    }
}

void drawCellOutline(float x, float y, float z) {
    for (const LinePoint& p : cellOutlineStrip(x, y, z)) glVertex3f(p.x, p.y, p.z);
}

// ---- Block effects ---------------------------------------------------------

void GlBlockPainter::beginBatch() {
    style_ = currentBlockStyle();
    if (style_ == kWireframeStyle) glNormal3f(0, 0, 1);
    if (style_ <= kBeveledBoxStyle) {
        glBegin(style_ == kWireframeStyle ? GL_LINES : GL_QUADS);
        open_ = true;
    }
}

void GlBlockPainter::drawBlock(const Block& block, float x, float y, float z) {
    if (block.empty()) return;
    setColour(palette.colour(block.color, block.fade));
    // Effects place blocks by their corner. Round tiles centre their spheres
    // in the cell, tubed tiles on the cell's corner, and the effect blocks
    // follow, so a deleted block starts where it was shown.
    if (style_ == kRoundTubedStyle)
        mossbrick::drawBlock(4, block, x, y, z, gl_, true);
    else if (style_ >= kRoundStyle)
        mossbrick::drawBlock(4, block, x + 0.5f, y + 0.5f, z + 0.5f, gl_, true);
    else
        mossbrick::drawBlock(style_, block, x, y, z, gl_, true);
}

void GlBlockPainter::endBatch() {
    if (open_) glEnd();
    open_ = false;
}

void GlBlockPainter::pushMatrix() {
    glPushMatrix();
}
void GlBlockPainter::popMatrix() {
    glPopMatrix();
}
void GlBlockPainter::translate(float x, float y, float z) {
    glTranslatef(x, y, z);
}
void GlBlockPainter::scale(float factor) {
    glScalef(factor, factor, factor);
}
void GlBlockPainter::rotate(float degrees, float ax, float ay, float az) {
    glRotatef(degrees, ax, ay, az);
}

}  // namespace mossbrick
