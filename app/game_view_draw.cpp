// The frame of the game view, in its fixed order: background, camera and
// swing, mouse cursor, skybox, playfield (tiles, ghost, previews, effects,
// border, particles), blur capture, reflective metaball and the text
// overlay. The steps themselves live in render/.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <string>

#include "app/game_view.h"
#include "common/log.h"
#include "options/options.h"
#include "render/camera_swing.h"
#include "render/frame_renderer.h"
#include "render/skybox.h"
#include "render/swap_control.h"
#include "render/textures.h"

namespace mossbrick {

namespace {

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
    if (environmentMapping() == 2 && !glewIsSupported("GL_EXT_texture_cube_map"))
        options.environment_mapping = 0;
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

void GameView::draw() {
    const int width = pixel_w(), height = pixel_h();
    if (!valid()) {
        valid(1);
        if (gl_state_pushed) glPopAttrib();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        gl_state_pushed = true;
        applyGlState(width, height);
        swap_paced = requestSwapIntervalOne();
        if (!world_ready) {
            reportExtensions();
            if (!textures_loaded && options.textured_blocks) {
                loadTextures(archive_, progress_, textures_loaded, [this] { font.build(); });
                if (options.draw_skybox)
                    loadSkybox(archive_, progress_, skybox_loaded, kSkyboxDescription);
            }
            // Without textures the glyphs are plain quads, but the HUD
            // still needs its lists.
            font.build();
            world_ready = true;
        }
        // At every validation: the view may have grown beyond the texture.
        if (options.blur) blur.create(width, height);
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (!options.draw_skybox)
        drawBackground({bg_width, bg_fade, bg_current, bg_next, bg_swap_time, bg_fading});
    placeLight();
    preparePickingLine(mouse);

    Playfield* field = game.playfield.get();
    glTranslatef(0, 0, -cameraDistance(field));
    applyTrackball(kTrackballScale);
    if (options.swing_playfield && field) applySwing(*field);
    // Floating texts placed at playfield points between frames are projected
    // with the matrices of this frame.
    font.rememberMatrices();
    steerAndDrawCursor();

    drawSkybox();
    if (options.blur) drawBlurLayersStep(blur, width, height);
    if (field) drawPlayfield(*field, &billboards);
    if (options.blur) captureBlurStep(blur, width, height);
    if (environmentMapping() != 0) drawReflectiveMetaballStep(metaballs, field);

    if (field && options.alpha_blending && options.enable_texturing) {
        font.beginOverlay(width, height);
        glColor4f(1, 1, 1, 1);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        font.print(1, "score:" + std::to_string(field->shownScore), 2, h - 34);
        font.print(1, "level:" + std::to_string(field->level), 2, h - 68);
        if (demo)
            font.print(1, "press a key..", static_cast<float>(static_cast<int>((w - 345) / 2)),
                       static_cast<float>(static_cast<int>((h - 30) / 2)));
        if (game.paused)
            font.print(1, "paused..", static_cast<float>(static_cast<int>((w - 160) / 2)),
                       static_cast<float>(static_cast<int>((h - 30) / 2)));
        font.drawFloatingTexts();
        font.drawLogo();
        font.endOverlay();
    } else {
        font.ageFloatingTexts();
    }
}

}  // namespace mossbrick
