// The frame of the game view in three parts: the context prepared at a
// validation; the scene in its fixed order (background, camera and swing,
// skybox, mouse cursor, playfield with tiles, ghost, previews, effects,
// border and particles, blur capture, reflective metaball); the text
// overlay. The steps themselves live in render/.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <string>

#include "app/game_view.h"
#include "archive/picture_prefetch.h"
#include "common/loading_progress.h"
#include "common/log.h"
#include "common/translation.h"
#include "options/options.h"
#include "render/camera/camera_swing.h"
#include "render/geometry/hud_letters.h"
#include "render/gl/block_styles.h"
#include "render/gl/block_symbols.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_context_objects.h"
#include "render/gl/swap_control.h"

namespace mossbrick {
namespace {

// The HUD's centred lines keep their designed places in English; a
// translation is centred by its own number of letters.
void printCentred(GlFont& font, const char* english, float englishWidth, float w, float y) {
    const char* shown = tr(english);
    const float width = hudTextWidth(englishWidth, english, shown);
    font.print(1, shown, static_cast<float>(static_cast<int>((w - width) / 2)), y);
}

constexpr float kTrackballScale = 0.2f;

// The extension report and the cube-map fall-back of the first frame.
void reportExtensions() {
    GLenum error = glewInit();
    if (error != GLEW_OK) {
        logConsole(std::string("\nError: ") +
                   reinterpret_cast<const char*>(glewGetErrorString(error)));
    }
    logConsole(std::string("\nStatus: Using GLEW ") +
               reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));
    if (!glewIsSupported("GL_ARB_vertex_program"))
        logConsole("ARB_vertex_program extension not found\n");
    if (!glewIsSupported("GL_ARB_fragment_program"))
        logConsole("ARB_fragment_program extension not found\n");
    if (environmentMapping() == kCubeMapping && !glewIsSupported("GL_EXT_texture_cube_map"))
        options.environment_mapping = kNoEnvironmentMapping;
}

// The picking line through the mouse point in eye space (identity
// modelview), with its direction turned round as the steering expects.
void preparePickingLine(MouseControl& mouse) {
    GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double wx = mouse.x, wy = viewport[3] - mouse.y;
    double near[3], far[3];
    bool ok = gluUnProject(wx, wy, 0.0, model, projection, viewport, &near[0], &near[1],
                           &near[2]) == GL_TRUE &&
              gluUnProject(wx, wy, 1.0, model, projection, viewport, &far[0], &far[1], &far[2]) ==
                  GL_TRUE;
    double dir[3] = {far[0] - near[0], far[1] - near[1], far[2] - near[2]};
    double length = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    for (int i = 0; i < 3; ++i) {
        mouse.ray_origin[i] = ok ? static_cast<float>(near[i]) : 0.0f;
        mouse.ray_dir[i] = ok && length > 0 ? -static_cast<float>(dir[i] / length) : 0.0f;
    }
}

}  // namespace

void GameView::reapplyGlState() {
    if (gl_state_pushed_) glPopAttrib();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl_state_pushed_ = true;
    applyGlState(pixel_w(), pixel_h());
}

void GameView::draw() {
    if (!valid()) prepareContext();
    GlContextObjects& gl = *gl_objects_;
    drawScene(gl);
    drawOverlay(gl);
}

void GameView::prepareContext() {
    const int width = pixel_w(), height = pixel_h();
    // A new GL context (the first, or one the toolkit made anew for the
    // window) holds none of the old one's state stack or objects.
    const bool newContext = !context_valid();
    if (newContext) {
        gl_state_pushed_ = false;
        gl_objects_ = std::make_unique<GlContextObjects>();
    }
    valid(1);
    reapplyGlState();
    swap_paced_ = requestSwapIntervalOne();
    // The first context loads with the progress bars. A later one (the
    // toolkit makes a new window for leaving fullscreen without a window
    // manager) reloads quietly: the bars' repaints could run the
    // toolkit's event loop in the middle of this frame, and leave another
    // context current.
    NoProgress quietly;
    LoadingProgress& progress = world_ready_ ? static_cast<LoadingProgress&>(quietly) : progress_;
    // The bars' repaints must not draw this view again inside its own
    // frame (a whole frame per loading step, with half its textures):
    // this frame is drawn already as far as the toolkit is concerned.
    clear_damage();
    if (!world_ready_) {
        reportExtensions();
        world_ready_ = true;
    }
    if (newContext) {
        gl_objects_->load(archive_, progress);
        endPicturePrefetch();  // its pictures are uploaded now
    }
    // At every validation: the view may have grown beyond the texture.
    if (options.blur) gl_objects_->blur.create(width, height);
}

void GameView::drawScene(GlContextObjects& gl) {
    const int width = pixel_w(), height = pixel_h();
    clearFrame();
    glLoadIdentity();
    if (!options.draw_skybox) drawBackground(background_, gl.textures);
    placeLight();
    preparePickingLine(mouse_);

    Playfield* field = game_.playfield.get();
    glTranslatef(0, 0, -cameraDistance(field));
    applyTrackball(kTrackballScale);
    if (options.swing_playfield && field) applySwing(*field);
    // Floating texts placed at playfield points between frames are projected
    // with the matrices of this frame.
    font_.rememberMatrices();
    // The sky first: it needs no depth test then (see Skybox::draw).
    gl.skybox.draw();
    steerAndDrawCursor();

    if (options.blur) drawBlurLayersStep(blur_, gl.blur, width, height);
    setBlockSymbols(colour_symbols_ && *colour_symbols_);
    if (field) drawPlayfield(*field, gl, &billboards_);
    if (options.blur) captureBlurStep(gl.blur, width, height);
    if (environmentMapping() != kNoEnvironmentMapping)
        drawReflectiveMetaballStep(metaballs_, field, gl.textures);
}

void GameView::drawOverlay(GlContextObjects& gl) {
    const int width = pixel_w(), height = pixel_h();
    const Playfield* field = game_.playfield.get();
    if (field && options.alpha_blending && options.enable_texturing) {
        font_.beginOverlay(gl.glyphs, width, height);
        glColor4f(1, 1, 1, 1);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        font_.print(1, tr("score:") + std::to_string(field->shownScore), 2, h - 34);
        font_.print(1, tr("level:") + std::to_string(field->level), 2, h - 68);
        if (game_.watching())
            printCentred(font_, trNoop("replay.."), 212, w,
                         static_cast<float>(static_cast<int>((h - 30) / 2)));
        else if (demo_)
            printCentred(font_, trNoop("press a key.."), 345, w,
                         static_cast<float>(static_cast<int>((h - 30) / 2)));
        // A player's game also stands still while the view has no keyboard;
        // the player should see why.
        if (game_.paused || (!has_focus_ && !demo_ && !field->gameOver))
            printCentred(font_, trNoop("paused.."), 160, w,
                         static_cast<float>(static_cast<int>((h - 30) / 2)));
        font_.drawFloatingTexts();
        font_.drawLogo();
        font_.endOverlay();
    } else {
        font_.ageFloatingTexts();
    }
}

}  // namespace mossbrick
