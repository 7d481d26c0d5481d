/*
 * Draws tiles, single blocks and the playfield's frame with immediate-mode OpenGL in the block
 * style picked in the options. drawTile moves the current matrix to the tile and hands over to one
 * routine per style. The wireframe, flat and box styles share one glBegin batch into which
 * drawBlock only sends vertices, while the round and tubed styles replay display lists between
 * matrix calls and so must stay outside a batch. GlBlockPainter lets effects draw loose blocks
 * through the same drawBlock. Nearly everything reads the global options and palette, and the
 * block routines add to triangleCount.
 */
#include "render/block_styles.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include "common/frame_stats.h"
#include "game/block.h"
#include "game/playfield.h"
#include "game/tile.h"
#include "game/variant_tables.h"
#include "options/options.h"
#include "render/block_geometry.h"
#include "render/metaball_drawing.h"
#include "render/metaballs.h"
#include "render/palette.h"

namespace mossbrick {

namespace {

// ---- Sending facets --------------------------------------------------------

// Sends facets into an open batch: as triangles (quadrilaterals split in
// two) or as quadrilaterals (triangles repeat their last vertex). Without
// colours the colour current in OpenGL stays (classic tetris sets it once
// per tile, the border once for all its bars).
class GlFacetSink final : public FacetSink {
  public:
    // Must match the primitive of the open batch. OpenGL groups vertices by threes or fours, so
    // one facet sent in the wrong mode would shift the grouping of all that follow.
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
            // Both triangles share the diagonal 0-2 and keep the winding of the quadrilateral, so
            // front and back faces stay the same in either mode.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int i : order) vertex(f.v[i]);
        }
    }

  private:
    void vertex(const GeomVertex& v) {
        // glVertex3f takes the colour, texture coordinate and normal current at that moment, so it
        // has to come last.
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
    // Limits the option to 3..200: 2 becomes 3 and 500 becomes 200. Even the smallest value leaves
    // the spheres, which use slices / 2 stacks, with one stack.
    return options.slices < 3 ? 3 : (options.slices > 200 ? 200 : options.slices);
}

GLUquadric* quadric() {
    // Made on first use and shared by all spheres and cylinders here, so changing its normals or
    // texture setting elsewhere would alter every round shape.
    static GLUquadric* q = [] {
        GLUquadric* made = gluNewQuadric();
        gluQuadricNormals(made, GLU_SMOOTH);
        gluQuadricTexture(made, GL_FALSE);
        return made;
    }();
    return q;
}

// The sphere of the round style, compiled into a list and rebuilt when the
// slice count changes, so changing it shows at once.
void callRoundSphere(int slices) {
    static GLuint list = 0;
    // No slice count equals -1, so the first call compiles the list. Later changes recompile under
    // the same list name, which replaces the old contents.
    static int builtFor = -1;
    if (list == 0) list = glGenLists(1);
    if (builtFor != slices) {
        glNewList(list, GL_COMPILE);
        gluSphere(quadric(), 0.5, slices, slices / 2);
        glEndList();
        builtFor = slices;
    }
    glCallList(list);
}

// The tubed style's sphere and half tube, compiled once with the slice
// count of their first use and replayed for the rest of the run.
struct TubedLists {
    GLuint sphere = 0;
    GLuint halfTube = 0;
    int slices = 0;
};

const TubedLists& tubedLists() {
    static TubedLists lists = [] {
        TubedLists made;
        made.slices = currentSlices();
        // glGenLists(2) reserves two consecutive names, which is why the half tube can take sphere
        // + 1.
        made.sphere = glGenLists(2);
        made.halfTube = made.sphere + 1;
        glNewList(made.sphere, GL_COMPILE);
        gluSphere(quadric(), 0.5, made.slices, made.slices / 2);
        glEndList();
        glNewList(made.halfTube, GL_COMPILE);
        // Half a cell long, from the sphere's centre to the edge of the cell. The neighbour draws
        // its own half from the other side and the two meet in the middle.
        gluCylinder(quadric(), 0.5, 0.5, 0.5, made.slices, 1);
        glEndList();
        return made;
    }();
    return lists;
}

// Turns the cylinder's +z axis towards a neighbour.
void faceNeighbour(int dx, int dy) {
    // A turn of 90 degrees about y takes +z to +x, and -90 about x takes +z to +y. Callers pass a
    // single non-zero direction, so just one of the four turns applies.
    if (dx < 0) glRotatef(-90, 0, 1, 0);
    if (dx > 0) glRotatef(90, 0, 1, 0);
    if (dy > 0) glRotatef(-90, 1, 0, 0);
    if (dy < 0) glRotatef(90, 1, 0, 0);
}

void drawTubedBlock(Neighbours n) {
    const TubedLists& lists = tubedLists();
    if (tubedBlockHasSphere(n)) {
        glCallList(lists.sphere);
        // An estimate: n slices by n / 2 stacks make n * n / 2 quadrilaterals, each two triangles.
        // With 10 slices that is 50 quadrilaterals, or 100 triangles.
        triangleCount += lists.slices * lists.slices;
    }
    const int dirs[4][3] = {{n.left, -1, 0}, {n.right, 1, 0}, {n.above, 0, 1}, {n.below, 0, -1}};
    for (const auto& d : dirs) {
        if (!d[0]) continue;
        glPushMatrix();
        faceNeighbour(d[1], d[2]);
        glCallList(lists.halfTube);
        glPopMatrix();
        triangleCount += lists.slices;
    }
}

Neighbours neighboursOf(const Tile& tile, int r, int c) {
    // The range tests come first so that at() is not reached for a cell outside the grid; such
    // cells count as empty. Blocks of other tiles are not considered, so separate tiles never join
    // up.
    auto occupied = [&](int rr, int cc) {
        return rr >= 0 && rr < tile.rows && cc >= 0 && cc < tile.columns &&
               !tile.at(rr, cc).empty();
    };
    // The order is left, right, above, below. Rows are drawn with y growing, so row r + 1 lies
    // above row r.
    return {occupied(r, c - 1), occupied(r, c + 1), occupied(r + 1, c), occupied(r - 1, c)};
}

Rgba blockColour(const Tile& tile, const Block& block, bool classic) {
    return classic ? palette.colour(tile.color, tile.fade)
                   : palette.colour(block.color, block.fade);
}

void drawBeveledTile(const Tile& tile, bool classic) {
    // In classic tetris the sink sends no colours, and the tile keeps the single colour drawTile
    // set beforehand.
    GlFacetSink sink(GlFacetSink::kTriangles, !classic);
    float bevel = options.bevelation;
    glBegin(GL_TRIANGLES);
    for (int r = 0; r < tile.rows; ++r)
        for (int c = 0; c < tile.columns; ++c) {
            const Block& block = tile.at(r, c);
            if (block.empty()) continue;
            Neighbours n = neighboursOf(tile, r, c);
            Rgba own = blockColour(tile, block, classic);
            // The bridge blends towards the neighbour's colour but keeps this
            // block's transparency.
            Rgba right = own, upper = own;
            // n.right is true only if column c + 1 exists, so the access stays inside the grid;
            // the same holds for n.above and row r + 1.
            if (!classic && n.right) right = palette.colour(tile.at(r, c + 1).color, block.fade);
            if (!classic && n.above) upper = palette.colour(tile.at(r + 1, c).color, block.fade);
            emitBeveledBlock(sink, static_cast<float>(c), static_cast<float>(r), 0, bevel, own, n,
                             right, upper);
            triangleCount += 25;
        }
    glEnd();
}

void drawRoundTile(const Tile& tile) {
    // gluSphere centres its sphere on the origin, so the whole grid is shifted by half a cell to
    // put each sphere in the middle of its cell.
    glTranslatef(0.5f, 0.5f, 0.5f);
    for (int r = 0; r < tile.rows; ++r) {
        for (int c = 0; c < tile.columns; ++c) {
            drawBlock(4, tile.at(r, c), 0, 0, 0);
            // The step is taken for empty cells too, otherwise later blocks would slide left.
            // After a row of 3 columns the matrix has moved by 3, and the translation below takes
            // that back and goes up one row.
            glTranslatef(1, 0, 0);
        }
        glTranslatef(-static_cast<float>(tile.columns), 1, 0);
    }
}

void drawTubedTile(const Tile& tile, bool classic) {
    for (int r = 0; r < tile.rows; ++r) {
        for (int c = 0; c < tile.columns; ++c) {
            const Block& block = tile.at(r, c);
            if (!block.empty()) {
                // The compiled lists contain no colour, so the one set here applies to the sphere
                // and all its tubes.
                if (!classic) setColour(palette.colour(block.color, block.fade));
                drawTubedBlock(neighboursOf(tile, r, c));
            }
            glTranslatef(1, 0, 0);
        }
        glTranslatef(-static_cast<float>(tile.columns), 1, 0);
    }
}

// The metaballs of style 6: the game view's, so that its expert settings
// show; a frame drawn without a view (benchmark, tests) uses its own.
Metaballs* tileMetaballs = nullptr;

Metaballs& metaballsForTiles() {
    // Constructed on the first call, even if the view's metaballs are the ones returned, and kept
    // until the program ends.
    static Metaballs ownMetaballs;
    return tileMetaballs ? *tileMetaballs : ownMetaballs;
}

void drawBatchedTile(const Tile& tile, int style) {
    // Outlines face the viewer like the flat squares, so lighting treats
    // them alike instead of using whatever normal was sent last.
    if (style == kWireframeStyle) glNormal3f(0, 0, 1);
    // One batch covers the whole tile. Only the three styles whose drawBlock branch sends plain
    // vertices may come here, because the sphere branch makes matrix calls, which OpenGL rejects
    // between glBegin and glEnd.
    glBegin(style == kWireframeStyle ? GL_LINES : GL_QUADS);
    for (int r = 0; r < tile.rows; ++r)
        for (int c = 0; c < tile.columns; ++c)
            drawBlock(style, tile.at(r, c), static_cast<float>(c), static_cast<float>(r), 0);
    glEnd();
}

// ---- Border --------------------------------------------------------------

// The bar's rectangle at z = 0, facing the viewer.
void barRectangle(GLenum primitive, const FrameBar& bar) {
    glNormal3f(0, 0, 1);
    glBegin(primitive);
    // The corners run around the rectangle, so the same order serves both a closed line loop and a
    // single quadrilateral.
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
        // The sink drops colours, so the Rgba{} handed to emitBox has no effect and the bar keeps
        // the colour set by drawFrame.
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

void drawRoundFrame(const Playfield& field) {
    int n = currentSlices();
    float w = static_cast<float>(field.width), h = static_cast<float>(field.height);
    auto tube = [&](float x, float y, float length, bool alongX) {
        glPushMatrix();
        glTranslatef(x, y, 0);
        if (alongX)
            glRotatef(90, 0, 1, 0);
        else
            glRotatef(-90, 1, 0, 0);
        // gluCylinder grows along +z and has no end caps. The turns above point it along +x or +y,
        // and the corner spheres cover its open ends.
        gluCylinder(quadric(), 0.5, 0.5, length, n, 1);
        glPopMatrix();
    };
    // The frame is open at the top. For a field of 9 by 18, the side tubes stand at x = -1 and x =
    // 9 from y = -1 to 18, and the bottom tube runs from x = -1 to 9.
    tube(-1, -1, h + 1, false);
    tube(w, -1, h + 1, false);
    tube(-1, -1, w + 1, true);
    // The lower two spheres round off the joints, the upper two close the tops of the side tubes.
    const float corners[4][2] = {{-1, -1}, {w, -1}, {-1, h}, {w, h}};
    for (const auto& c : corners) {
        glPushMatrix();
        glTranslatef(c[0], c[1], 0);
        callRoundSphere(n);
        glPopMatrix();
    }
}

}  // namespace

void setTileMetaballs(Metaballs* metaballs) {
    // Only the pointer is kept, so the object must stay alive until another call replaces it. Null
    // goes back to the instance owned by metaballsForTiles.
    tileMetaballs = metaballs;
}

BlockStyle currentBlockStyle() {
    // An out-of-range option takes the nearest style, so the comparisons and switches on the
    // result see a value from 0 to kBlockStyleCount - 1.
    return static_cast<BlockStyle>(clampIndex(options.block_style, kBlockStyleCount));
}

// Leaves the current matrix changed, since there is no push or pop here; a caller that goes on
// drawing in playfield coordinates must save and restore it.
void drawTile(const Tile& tile) {
    int style = currentBlockStyle();
    bool classic = classicTetris();
    if (classic) setColour(palette.colour(tile.color, tile.fade));
    // Turns the tile about the point (1.5, 1.5) of its own grid. For a tile at (4, 10) that point
    // stays at (5.5, 11.5) whatever angleLag is, while the cells move around it.
    glTranslatef(tile.x + 1.5f, tile.y + 1.5f, 0);
    glRotatef(tile.angleLag, 0, 0, 1);
    glTranslatef(-1.5f, -1.5f, 0);
    switch (style) {
        case kWireframeStyle:
        case kFlatStyle:
        case kBoxStyle:
            drawBatchedTile(tile, style);
            break;
        case kBeveledBoxStyle:
            drawBeveledTile(tile, classic);
            break;
        case kRoundStyle:
            drawRoundTile(tile);
            break;
        case kRoundTubedStyle:
            drawTubedTile(tile, classic);
            break;
        default:
            drawMetaballTile(metaballsForTiles(), tile);
    }
}

// For the wireframe, flat, box and beveled styles the caller must have a batch open, GL_LINES for
// wireframe and GL_QUADS for the others, and (x, y, z) is the block's corner. For any other style
// no batch may be open, and (x, y, z) is the centre of a sphere.
void drawBlock(int style, const Block& block, float x, float y, float z, bool keepColour) {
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
            // Sent with default neighbours, as a block on its own; drawBeveledTile is the path
            // that passes the real ones.
            emitBeveledBlock(sink, x, y, z, options.bevelation, Rgba{}, Neighbours{}, Rgba{},
                             Rgba{});
            triangleCount += 25;
            break;
        }
        default: {
            int n = currentSlices();
            glPushMatrix();
            glTranslatef(x, y, z);
            callRoundSphere(n);
            glPopMatrix();
            triangleCount += n * n;
        }
    }
}

void drawFrame(const Playfield& field) {
    int style = currentBlockStyle();
    Rgba white = palette.colour(8, 1);
    // glColor3f sets alpha to 1, so the frame is opaque whatever alpha the palette entry has.
    glColor3f(white.r, white.g, white.b);
    // Relies on the enum's order, with wireframe, flat and box up to kBoxStyle. The tubed and
    // metaball styles fall through to the round frame.
    if (style <= kBoxStyle) {
        for (const FrameBar& bar : frameBars(field.width, field.height)) drawFrameBar(style, bar);
    } else if (style == kBeveledBoxStyle) {
        drawBeveledFrame(field);
    } else {
        drawRoundFrame(field);
    }
}

void drawCellOutline(float x, float y, float z) {
    // Sends vertices only; the caller opens and closes the batch.
    for (const LinePoint& p : cellOutlineStrip(x, y, z)) glVertex3f(p.x, p.y, p.z);
}

// ---- Block effects ---------------------------------------------------------

void GlBlockPainter::beginBatch() {
    // The style is remembered for the whole batch, so drawBlock sends vertices that fit the
    // primitive opened here even if the option changes in between.
    style_ = currentBlockStyle();
    if (style_ == kWireframeStyle) glNormal3f(0, 0, 1);
    // The remaining styles draw spheres with matrix calls, so no batch is opened for them and
    // open_ stays false.
    if (style_ <= kBeveledBoxStyle) {
        glBegin(style_ == kWireframeStyle ? GL_LINES : GL_QUADS);
        open_ = true;
    }
}

void GlBlockPainter::drawBlock(const Block& block, float x, float y, float z) {
    if (block.empty()) return;
    // Set here for classic tetris too, where the free drawBlock would send no colour. Passing true
    // for keepColour below stops it from setting the colour a second time.
    setColour(palette.colour(block.color, block.fade));
    // Effects place blocks by their corner. Round tiles centre their spheres
    // in the cell, tubed tiles on the cell's corner, and the effect blocks
    // follow, so a deleted block starts where it was shown.
    if (style_ == kRoundTubedStyle)
        mossbrick::drawBlock(4, block, x, y, z, true);
    else if (style_ >= kRoundStyle)
        mossbrick::drawBlock(4, block, x + 0.5f, y + 0.5f, z + 0.5f, true);
    else
        mossbrick::drawBlock(style_, block, x, y, z, true);
}

void GlBlockPainter::endBatch() {
    // Clearing open_ afterwards keeps a repeated endBatch from calling glEnd without a matching
    // glBegin.
    if (open_) glEnd();
    open_ = false;
}

void GlBlockPainter::pushMatrix() {
    // OpenGL rejects matrix calls inside an open batch, so this and the transforms below belong
    // before beginBatch or after endBatch.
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
