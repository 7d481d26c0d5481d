// A frame drawn in a second GL context, after the first one has gone (the
// game makes a new window and context when it leaves fullscreen), is the
// same frame pixel for pixel in every block style: everything the frame
// keeps in a context (the textures, the skybox, the blur texture, the tile
// lists and the round sphere) is made anew by the
// fresh GlContextObjects the game view starts, and no name of the old
// context is called. This program carries the data archive.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "archive/resource_archive.h"
#include "common/frame_stats.h"
#include "common/loading_progress.h"
#include "common/log.h"
#include "game/presentation.h"
#include "options/options.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "render/gl/gl_context_objects.h"
#include "render/gl/gl_font.h"
#include "tests/support/showcase_field.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {
namespace {

constexpr int kSize = 256;

// Every object of `gl` is one of the current context's.
void expectObjectsOfThisContext(const GlContextObjects& gl) {
    int pictures = 0;
    for (int slot = 0; slot < kTextureSlotCount; ++slot) {
        if (!gl.textures.hasImage(slot)) continue;
        ++pictures;
        EXPECT_TRUE(glIsTexture(gl.textures.name(slot))) << "texture slot " << slot;
    }
    EXPECT_GT(pictures, 0) << "no texture loaded from the archive";
    for (int face = 0; face < kSkyboxTextureCount; ++face)
        EXPECT_TRUE(glIsTexture(gl.skybox.face(face))) << "skybox face " << face;
    EXPECT_TRUE(glIsTexture(gl.blur.texture())) << "blur texture";
}

// The game view's frame in a context of its own, with the objects it makes
// for a new context: skybox, newest blur layer, textured playfield with its
// particles, the blur capture and the HUD's text and logo.
std::vector<std::uint8_t> frameInNewContext(Playfield& field, const ResourceArchive& archive,
                                            const BlurTexture& blur,
                                            const BillboardSystem& particles) {
    GlxCanvas canvas(kSize, kSize);
    EXPECT_TRUE(canvas.valid()) << "no X display with GL (run under Xvfb)";
    if (!canvas.valid()) return {};
    GlContextObjects gl;
    NoProgress quietly;
    gl.load(&archive, quietly);
    gl.blur.create(kSize, kSize);
    prepareShowcaseFrame(kSize, kSize);
    drawShowcaseFrame(field, gl, blur, particles, kSize, kSize);
    gl.skybox.draw();
    GlFont font;
    font.beginOverlay(gl.glyphs, kSize, kSize);
    glColor4f(1, 1, 1, 1);
    font.print(1, "score:12", 2, kSize - 34);
    font.drawLogo();
    font.endOverlay();
    expectObjectsOfThisContext(gl);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return canvas.readPixels();
    // `gl` goes with its context, without deleting, as the view drops it.
}

TEST(NewGlContext, RebuildsEverythingAndDrawsTheSameFrameInEveryStyle) {
    const Options saved = options;
    const float savedFrameTime = frameTime;
    frameTime = 0;  // the spinner and the effects stand still between frames
    options.textured_blocks = true;
    options.draw_skybox = true;
    options.visualfx = true;
    LogCapture quiet;  // the loaders' and the teardowns' lines
    const ResourceArchive archive("", "/proc/self/exe");
    SilentPresentation view;
    auto field = makeShowcaseField(view);
    BlurTexture blur;
    BlurLayer layer;
    layer.color[3] = 0.5f;
    blur.addLayer(layer);
    BillboardSystem particles(blur);
    particles.emit(20, 3, Point3{4.5f, 4.5f, 0.5f}, 0);
    for (int style = 0; style <= 6; ++style) {
        SCOPED_TRACE(style);
        options.block_style = style;
        const auto first = frameInNewContext(*field, archive, blur, particles);
        const auto second = frameInNewContext(*field, archive, blur, particles);
        ASSERT_EQ(first.size(), second.size());
        int differing = 0;
        for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
        EXPECT_EQ(differing, 0);
    }
    options = saved;
    frameTime = savedFrameTime;
}

}  // namespace
}  // namespace mossbrick
