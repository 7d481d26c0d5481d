#include "render/gl/block_symbols.h"

#include <GL/glew.h>

#include "game/tile.h"
#include "options/options.h"
#include "options/variant_tables.h"
#include "render/geometry/palette.h"

namespace mossbrick {

namespace {

constexpr int kAtlasColumns = 4;
constexpr int kFirstSymbolColour = 2;
constexpr int kLastSymbolColour = 7;
// In front of the face by this much, so the depth test keeps the decal.
constexpr float kLift = 0.02f;

bool shown = false;

}  // namespace

bool symbolPlace(BlockStyle style, float metaballIsoScale, SymbolPlace& place) {
    switch (style) {
        case kWireframeStyle:
            return false;
        case kFlatStyle:
            place = {0.5f, 0.5f, kLift, 0.42f};
            return true;
        case kRoundTubedStyle:
            // Spheres of radius 0.5 on the cell's corner.
            place = {0.0f, 0.0f, 0.5f + kLift, 0.38f};
            return true;
        case kRoundStyle:
            // The front of a sphere in the cell's middle.
            place = {0.5f, 0.5f, 1.0f + kLift, 0.38f};
            return true;
        case kBoxStyle:
        case kBeveledBoxStyle:
            place = {0.5f, 0.5f, 1.0f + kLift, 0.42f};
            return true;
        default: {
            // Metaballs::fillFromTile puts the ball of cell (i, j) at
            // (j + 0.65 s) / (0.65 s + 3.15) of the sampled box (edge s),
            // which is scaled to three cells, at half the box's depth; the
            // blobs reach some 0.4 in front of their centre.
            const float s = metaballIsoScale > 0 ? metaballIsoScale : 1;
            const float step = 3 / ((0.65f * s + 3.15f) * s);
            place = {0.65f * s * step, 0.65f * s * step, 1.5f + 0.4f, 0.3f, step};
            return true;
        }
    }
}

bool symbolCell(int colour, SymbolCell& cell) {
    if (colour < kFirstSymbolColour || colour > kLastSymbolColour) return false;
    const float step = 1.0f / kAtlasColumns;
    cell.u0 = static_cast<float>(colour % kAtlasColumns) * step;
    cell.v0 = static_cast<float>(colour / kAtlasColumns) * step;
    cell.u1 = cell.u0 + step;
    cell.v1 = cell.v0 + step;
    return true;
}

void setBlockSymbols(bool on) {
    shown = on;
}

void drawTileSymbols(const Tile& tile, BlockStyle style, float metaballIsoScale, unsigned atlas) {
    SymbolPlace place;
    if (!shown || atlas == 0 || !symbolPlace(style, metaballIsoScale, place)) return;
    const bool classic = options.game_style == kClassicTetris;

    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // The symbols' white must not become the blocks' material: restoring
    // the current colour afterwards does not give the material back.
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // the face behind keeps the depth
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    const float h = place.halfSize;
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
    for (int r = 0; r < tile.rows; ++r)
        for (int c = 0; c < tile.columns; ++c) {
            const Block& block = tile.at(r, c);
            SymbolCell cell;
            if (block.empty() || !symbolCell(classic ? tile.color : block.color, cell)) continue;
            glColor4f(1, 1, 1, classic ? tile.fade : block.fade);
            const float x = place.x + place.step * static_cast<float>(c);
            const float y = place.y + place.step * static_cast<float>(r);
            // The atlas' rows run from the top, the tile's from the bottom.
            glTexCoord2f(cell.u0, cell.v1);
            glVertex3f(x - h, y - h, place.z);
            glTexCoord2f(cell.u1, cell.v1);
            glVertex3f(x + h, y - h, place.z);
            glTexCoord2f(cell.u1, cell.v0);
            glVertex3f(x + h, y + h, place.z);
            glTexCoord2f(cell.u0, cell.v0);
            glVertex3f(x - h, y + h, place.z);
        }
    glEnd();

    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace mossbrick
