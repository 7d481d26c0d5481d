/*
 * Opens an X window with a GL context and draws playfield frames into whichever context is
 * current, from the bare playfield up to the full game frame with sky, effects and HUD. GameFrame
 * owns the objects a full frame needs and passes them to drawGameFrame. A context must be current
 * before a GameFrame is made and still be current when it is destroyed, because both ends issue GL
 * calls.
 */
#include "tests/support/showcase_frame.h"

#include <GL/glew.h>
#include <GL/glx.h>

#include <string>

#include "archive/resource_archive.h"
#include "common/clock.h"
#include "common/loading_progress.h"
#include "game/playfield.h"
#include "game/tile.h"
#include "options/options.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "render/geometry/frame_logic.h"
#include "render/geometry/metaballs.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_context_objects.h"
#include "render/gl/gl_font.h"

namespace mossbrick {

// Each handle stays null or zero until its creation step has run, and the destructor relies on
// that to release only what exists.
struct GlxCanvas::Impl {
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXContext context = nullptr;
};

GlxCanvas::GlxCanvas(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    impl_->display = XOpenDisplay(nullptr);
    if (!impl_->display) return;
    // Flags such as GLX_RGBA stand alone, the sizes are name and value pairs, and None ends the
    // list.
    int attributes[] = {
        GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8,   GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE,
        8,        GLX_DEPTH_SIZE,   24,           None};
    XVisualInfo* visual =
        glXChooseVisual(impl_->display, DefaultScreen(impl_->display), attributes);
    if (!visual) return;
    Window root = RootWindow(impl_->display, visual->screen);
    // The chosen visual may differ from the root window's, and then the window cannot inherit the
    // root's colormap, so it gets one made for its own visual.
    impl_->colormap = XCreateColormap(impl_->display, root, visual->visual, AllocNone);
    XSetWindowAttributes swa{};
    swa.colormap = impl_->colormap;
    impl_->window = XCreateWindow(impl_->display, root, 0, 0, width, height, 0, visual->depth,
                                  InputOutput, visual->visual, CWColormap, &swa);
    XMapWindow(impl_->display, impl_->window);
    XSync(impl_->display, False);
    impl_->context = glXCreateContext(impl_->display, visual, nullptr, True);
    XFree(visual);
    if (impl_->context) glXMakeCurrent(impl_->display, impl_->window, impl_->context);
}

// Tolerates a constructor that stopped early. The context is released before it is destroyed, and
// the display closes last because every other call goes through it.
GlxCanvas::~GlxCanvas() {
    if (!impl_->display) return;
    if (impl_->context) {
        glXMakeCurrent(impl_->display, None, nullptr);
        glXDestroyContext(impl_->display, impl_->context);
    }
    if (impl_->window) XDestroyWindow(impl_->display, impl_->window);
    if (impl_->colormap) XFreeColormap(impl_->display, impl_->colormap);
    XCloseDisplay(impl_->display);
}

bool GlxCanvas::valid() const {
    return impl_->context != nullptr;
}

void GlxCanvas::swap() {
    glXSwapBuffers(impl_->display, impl_->window);
}

std::vector<std::uint8_t> GlxCanvas::readPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // The default alignment of 4 pads rows: a width of 5 needs 15 bytes but would take 16,
    // overrunning the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void prepareShowcaseFrame(int width, int height) {
    applyGlState(width, height);
}

namespace {

// The light is placed while the matrix is still the identity, before the camera moves back. GL
// transforms a light position by the matrix current when it is set, so the order matters.
void placeCamera(const Playfield& field) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    placeLight();
    glTranslatef(0, 0, -cameraDistance(&field));
}

}  // namespace

void drawShowcaseFrame(Playfield& field, GlContextObjects& gl) {
    placeCamera(field);
    drawPlayfield(field, gl, nullptr);
}

// Blur goes beneath the playfield, and the capture comes last so that it takes in the finished
// scene.
void drawShowcaseFrame(Playfield& field, GlContextObjects& gl, const BlurTexture& blur,
                       const BillboardSystem& particles, int width, int height) {
    placeCamera(field);
    drawBlurLayersStep(blur, gl.blur, width, height);
    drawPlayfield(field, gl, &particles);
    captureBlurStep(gl.blur, width, height);
}

void drawGameFrame(Playfield& field, GlContextObjects& gl, BackgroundFade& background,
                   const BlurTexture& blur, const BillboardSystem& particles, Metaballs& metaballs,
                   GlFont& font, int width, int height, unsigned layers) {
    if (layers & kSkyLayer)
        clearFrame();
    else
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Drawn before the camera translation, unlike the skybox below, which is drawn after it.
    if (!options.draw_skybox && (layers & kSkyLayer)) drawBackground(background, gl.textures);
    placeLight();
    glTranslatef(0, 0, -cameraDistance(&field));
    if (layers & kSkyLayer) gl.skybox.draw();
    if (layers & kSceneLayer) {
        if (const Tile* falling = field.currentTile()) {
            glPushMatrix();
            // Moves the origin from the field's centre to its corner, so the outline can be given
            // in cells: a 9 by 18 field shifts by -4.5 and -9.
            glTranslatef(-field.width / 2.0f, -field.height / 2.0f, 0);
            drawCursorOutline(falling->column + 1, falling->row + 1, true);
            glPopMatrix();
        }
        if (options.blur) drawBlurLayersStep(blur, gl.blur, width, height);
        drawPlayfield(field, gl, &particles);
        if (options.blur) captureBlurStep(gl.blur, width, height);
        // Follows the capture, so this frame's reflective body is not in the captured blur.
        if (environmentMapping() != kNoEnvironmentMapping)
            drawReflectiveMetaballStep(metaballs, &field, gl.textures);
    }
    if (!(layers & kHudLayer)) return;
    // The HUD is left out entirely without blending or texturing, before the overlay is begun, so
    // no endOverlay is owed.
    if (!options.alpha_blending || !options.enable_texturing) return;
    font.beginOverlay(gl.glyphs, width, height);
    glColor4f(1, 1, 1, 1);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    font.print(1, "score:" + std::to_string(field.shownScore), 2, h - 34);
    font.print(1, "level:" + std::to_string(field.level), 2, h - 68);
    // The casts drop the fraction to keep the text on whole pixels: a width of 800 gives 227
    // rather than 227.5.
    font.print(1, "press a key..", static_cast<float>(static_cast<int>((w - 345) / 2)),
               static_cast<float>(static_cast<int>((h - 30) / 2)));
    font.drawFloatingTexts();
    font.drawLogo();
    font.endOverlay();
}

// Members are built in the order declared, so blur must stay above particles, whose constructor is
// handed it.
struct GameFrame::Parts {
    GlContextObjects gl;
    BlurTexture blur;
    BillboardSystem particles{blur};
    Metaballs metaballs;
    BackgroundFade background{clockMs()};
    GlFont font;
};

GameFrame::GameFrame(const ResourceArchive& archive, int width, int height)
    : parts_(std::make_unique<Parts>()), width_(width), height_(height) {
    NoProgress quietly;
    parts_->gl.load(&archive, quietly);
    parts_->gl.blur.create(width, height);
    // The reflective body leaves its texture generation on for the frames
    // after it, as in the game; the state is put back at the end, as the
    // game view does when the options change.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Runs after the push, so the pop in the destructor undoes these settings as well.
    prepareShowcaseFrame(width, height);
}

// The attribute stack is last in, first out, so GameFrames sharing a context must be destroyed in
// the reverse order of their making.
GameFrame::~GameFrame() {
    glPopAttrib();
    parts_->gl.deleteAll();
}

// The same parts serve every call, so what one frame captures or advances carries over to the
// next.
void GameFrame::draw(Playfield& field, unsigned layers) {
    Parts& p = *parts_;
    drawGameFrame(field, p.gl, p.background, p.blur, p.particles, p.metaballs, p.font, width_,
                  height_, layers);
}

void drawEmptyFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

}  // namespace mossbrick
