#include "render/gl/frame_renderer.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include "common/frame_stats.h"
#include "game/block.h"
#include "game/playfield.h"
#include "game/tile.h"
#include "options/options.h"
#include "options/variant_tables.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/block_geometry.h"
#include "render/geometry/blur_texture.h"
#include "render/geometry/metaballs.h"
#include "render/gl/block_styles.h"
#include "render/gl/gl_context_objects.h"
#include "render/textures/skybox.h"
#include "render/textures/texture_set.h"

namespace mossbrick {

namespace {

float nextTileSpin = 0;  // degrees, grows by 15 per second

void setLightPosition() {
    const GLfloat position[4] = {50, 50, 150, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

void colourArray(const Colour4& c, GLfloat out[4]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// The background pictures: a plane kBackgroundDistance behind the viewer,
// scaled by kBackgroundScale, so that a picture fills a view about as tall
// as it is.
constexpr float kBackgroundScale = 120, kBackgroundDistance = 100;

// How many pixels tall the pictures are drawn with the current projection
// and viewport.
float backgroundPixelHeight() {
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return kBackgroundScale * projection[5] / kBackgroundDistance *
           static_cast<float>(viewport[3]) / 2;
}

// Where a picture is not minified (at the game view's size and above), the
// mipmap filter would use its first level anyway, yet cost every pixel the
// choice of a level: the linear filter draws the same pixels. A smaller
// view minifies it, and the mipmap filter stays (when the picture was
// uploaded with its levels). For the bound texture, drawn `pixelWidth` x
// `pixelHeight`.
void chooseBackgroundFilter(float pixelWidth, float pixelHeight) {
    GLint texels[2] = {0, 0}, levelOne = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texels[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texels[1]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOne);
    const bool minified = texels[0] > pixelWidth || texels[1] > pixelHeight;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    minified && levelOne > 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

void backgroundQuad(float width) {
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 1);
    glVertex3f(-width / 2, -0.5f, 0);
    glTexCoord2f(1, 1);
    glVertex3f(width / 2, -0.5f, 0);
    glTexCoord2f(1, 0);
    glVertex3f(width / 2, 0.5f, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-width / 2, 0.5f, 0);
    glEnd();
}

}  // namespace

// ---- OpenGL state --------------------------------------------------------------

EnvironmentMapping environmentMapping() {
    return static_cast<EnvironmentMapping>(
        clampIndex(options.environment_mapping, kEnvironmentMappingCount));
}

void applyGlState(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    gluPerspective(60.0, height > 0 ? static_cast<double>(width) / height : 1.0, 0.1, 300.0);

    applyLighting();

    if (options.backface_culling) {
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glEnable(GL_DEPTH_TEST);
    if (options.alpha_blending) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    if (options.enable_texturing) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        const GLfloat sPlane[4] = {1, 0.005f, 0, 0};
        const GLfloat tPlane[4] = {0, -1, 0, 0};
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glShadeModel(options.smooth_shading ? GL_SMOOTH : GL_FLAT);
    glEnable(GL_NORMALIZE);
    glClearColor(0.58f, 0.62f, 0.75f, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void applyLighting() {
    if (!options.lighting) {
        glDisable(GL_LIGHTING);
        return;
    }
    GLfloat c[4];
    colourArray(options.gl.light0.ambient, c);
    glLightfv(GL_LIGHT0, GL_AMBIENT, c);
    colourArray(options.gl.light0.diffuse, c);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, c);
    colourArray(options.gl.light0.specular, c);
    glLightfv(GL_LIGHT0, GL_SPECULAR, c);
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    const GLfloat noAmbient[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    colourArray(options.gl.material0.ambient, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, options.gl.material0.shininess);
    colourArray(options.gl.material0.specular, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
    colourArray(options.gl.material0.diffuse, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    setLightPosition();
}

void placeLight() {
    setLightPosition();
}

// ---- Frame steps ---------------------------------------------------------------

void clearFrame() {
    glClear(skyboxShown() ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// ---- Background ----------------------------------------------------------------

void drawBackground(BackgroundFade& bg, const TextureSet& textures) {
    if (!options.background || !options.enable_texturing) return;
    stepBackgroundFade(bg, clockMs(), frameTime);
    // A picture that failed to load would show as a plain white sheet over
    // the sky colour; leave it out instead.
    bool haveCurrent = textures.hasImage(bg.current);
    bool haveNext = textures.hasImage(bg.next);
    if (!haveCurrent && !haveNext) return;
    // Outside a fade one picture is fully transparent; blending it would
    // cost a whole screen of texturing and change no pixel.
    const bool currentSeen = haveCurrent && 1 - bg.fade > 0;
    const bool nextSeen = haveNext && bg.fade > 0;

    triangleCount += 2;
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // Outside a fade the one picture drawn covers what is behind it: an
    // opaque picture at full alpha needs no blending, which would read every
    // pixel back only to weigh it by 0.
    const bool opaque =
        currentSeen != nextSeen && (currentSeen ? 1 - bg.fade >= 1 && textures.opaque(bg.current)
                                                : bg.fade >= 1 && textures.opaque(bg.next));
    if (opaque) glDisable(GL_BLEND);
    const float pixelHeight = backgroundPixelHeight();
    glPushMatrix();
    glScalef(kBackgroundScale, kBackgroundScale, 1);
    glTranslatef(0, 0, -kBackgroundDistance);
    if (currentSeen) {
        glBindTexture(GL_TEXTURE_2D, textures.name(bg.current));
        chooseBackgroundFilter(bg.width[0] * pixelHeight, pixelHeight);
        glColor4f(1, 1, 1, 1 - bg.fade);
        backgroundQuad(bg.width[0]);
    }
    if (nextSeen) {
        glBindTexture(GL_TEXTURE_2D, textures.name(bg.next));
        chooseBackgroundFilter(bg.width[1] * pixelHeight, pixelHeight);
        glColor4f(1, 1, 1, bg.fade);
        backgroundQuad(bg.width[1]);
    }
    glPopMatrix();
    if (opaque && options.alpha_blending) glEnable(GL_BLEND);
    if (options.lighting) glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_DEPTH_TEST);
}

// ---- Playfield -----------------------------------------------------------------

namespace {

// Lines in their own colours: the frame leaves lighting and 2D texturing
// with generated coordinates on, which would shade and texture them (they
// came out grey, blue-grey or black). The state is restored afterwards.
class PlainLines {
  public:
    PlainLines() {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_CUBE_MAP);
    }
    ~PlainLines() { glPopAttrib(); }
    PlainLines(const PlainLines&) = delete;
    PlainLines& operator=(const PlainLines&) = delete;
};

}  // namespace

void drawCursorOutline(int column, int row, bool highlighted) {
    PlainLines plain;
    if (highlighted) {
        glLineWidth(4.0f);
        glColor3f(1.0f, 0.0f, 0.0f);
    } else if (options.draw_skybox) {
        glColor3f(0.0f, 0.0f, 0.0f);
    } else {
        glColor3f(1.0f, 1.0f, 1.0f);
    }
    glBegin(GL_LINE_STRIP);
    drawCellOutline(static_cast<float>(column), static_cast<float>(row), 0.0f);
    glEnd();
}

void drawHelperLine(const Playfield& field) {
    int mode = clampIndex(options.helper_line, 3);
    if (mode == 0) return;
    const Tile* falling = field.tiles.empty() ? nullptr : field.tiles.back().get();
    if (mode == 1 && !falling) return;
    PlainLines plain;
    glColor3f(1, 1, 1);
    glBegin(GL_LINES);
    if (mode == 1) {
        HelperLine line = helperLineFor(*falling);
        glVertex3f(line.x, line.top, 0);
        glVertex3f(line.x, 0, 0);
    } else {
        for (int i = 0; i <= field.width; ++i) {
            glVertex3f(static_cast<float>(i), 0, 0);
            glVertex3f(static_cast<float>(i), static_cast<float>(field.height), 0);
        }
    }
    glEnd();
}

namespace {

// Whether the textures the tiles are drawn with let nothing show through:
// the block texture, and the sky's faces when the reflective body left
// cube mapping on.
bool tileTexturesOpaque(const GlContextObjects& gl) {
    if (glIsEnabled(GL_TEXTURE_CUBE_MAP) && !gl.skybox.opaque()) return false;
    return !glIsEnabled(GL_TEXTURE_2D) || gl.textures.opaque(kBlockTextureSlot);
}

// A tile none of whose blocks is fading is drawn at full alpha.
bool tileAtFullAlpha(const Tile& tile) {
    if (tile.fade < 1) return false;
    for (const Block& block : tile.cells)
        if (!block.empty() && block.fade < 1) return false;
    return true;
}

}  // namespace

void drawTiles(const Playfield& field, GlContextObjects& gl) {
    prepareTiles(field.tiles);
    // An opaque tile at full alpha blends to its own colours: blending
    // would read back every pixel only to weigh it by 0. The resting tiles
    // come one after another, so blending is switched only where a fading
    // tile stands between them.
    const bool blending = glIsEnabled(GL_BLEND);
    const bool texturesOpaque = blending && tileTexturesOpaque(gl);
    bool blended = blending;
    for (const auto& tile : field.tiles) {
        const bool blend = blending && !(texturesOpaque && tileAtFullAlpha(*tile));
        if (blend != blended) {
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blended = blend;
        }
        glPushMatrix();
        drawTile(*tile, gl);
        glPopMatrix();
    }
    if (blended != blending) glEnable(GL_BLEND);
    forgetPreparedTiles();
}

void drawGhostTile(Playfield& field, GlContextObjects& gl) {
    if (!fillGhost(field)) return;
    glPushMatrix();
    drawTile(field.ghost, gl);
    glPopMatrix();
}

void drawNextTileSpinner(const Playfield& field, GlContextObjects& gl) {
    if (field.previews.empty()) return;
    Tile copy = *field.previews.back();
    copy.column = copy.row = 0;
    copy.x = copy.y = 0;
    nextTileSpin += frameTime * 15.0f;
    glRotatef(nextTileSpin, 1, 0, 0);
    glRotatef(2 * nextTileSpin, 0, 1, 0);
    glRotatef(4 * nextTileSpin, 0, 0, 1);
    glScalef(4, 4, 4);
    glTranslatef(-1.5f, -1.5f, 0);
    glPushMatrix();
    drawTile(copy, gl);
    glPopMatrix();
}

void drawPreviewColumn(const Playfield& field, GlContextObjects& gl) {
    float slide = field.previewSlide;
    glTranslatef(0, slide, 0);
    std::size_t first = 0;
    if (slide < 0) {
        first = 1;
        glTranslatef(0, 4, 0);
    }
    for (std::size_t i = first; i < field.previews.size(); ++i) {
        glPushMatrix();
        drawTile(*field.previews[i], gl);
        glPopMatrix();
        glTranslatef(0, 4, 0);
    }
}

void drawPlayfield(Playfield& field, GlContextObjects& gl, const BillboardSystem* particles) {
    float columns = static_cast<float>(field.width), rows = static_cast<float>(field.height);
    glPushMatrix();
    glTranslatef(-columns / 2, -rows / 2, 0);
    drawHelperLine(field);

    glPushAttrib(GL_ENABLE_BIT);
    if (options.enable_texturing) {
        if (options.textured_blocks) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, gl.textures.name(kBlockTextureSlot));
            if (currentBlockStyle() == kBeveledBoxStyle && options.block_texture_style &&
                environmentMapping() != kCubeMapping) {
                glDisable(GL_TEXTURE_GEN_S);
                glDisable(GL_TEXTURE_GEN_T);
            }
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    }
    drawTiles(field, gl);
    if (options.ghost_tile) drawGhostTile(field, gl);
    if (options.tiles_preview) {
        glPushMatrix();
        glTranslatef(columns / 2, rows / 2, -9);
        if (environmentMapping() == kNoEnvironmentMapping) {
            glPushMatrix();
            drawNextTileSpinner(field, gl);
            glPopMatrix();
        }
        glTranslatef(3, -rows / 2 - 7.5f, 9);
        drawPreviewColumn(field, gl);
        glPopMatrix();
    }
    if (!field.effects.empty()) {
        GlBlockPainter painter(gl);
        for (const auto& effect : field.effects) effect->draw(painter);
    }
    glPopAttrib();

    drawFrame(field, gl);
    if (options.visualfx && particles) drawParticlesStep(*particles, gl.textures);
    glPopMatrix();
}

// ---- Effects -------------------------------------------------------------------

void drawBlurLayersStep(const BlurTexture& blur, const BlurCapture& capture, int width,
                        int height) {
    capture.drawLayer(blur, width, height);
}

void captureBlurStep(BlurCapture& capture, int width, int height) {
    capture.capture(width, height);
}

void drawParticlesStep(const BillboardSystem& particles, const TextureSet& textures) {
    particles.draw(textures.name(kParticleStarSlot));
}

void drawReflectiveMetaballStep(Metaballs& metaballs, const Playfield* field,
                                const TextureSet& textures) {
    if (field) {
        if (const Tile* falling = field->currentTile()) metaballs.fillFromTile(*falling);
    }
    metaballs.drawReflective(environmentMapping(), textures.name(kSphereMapSlot));
}

}  // namespace mossbrick
