// The particles drawn for real in a GL context and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>

#include "common/frame_stats.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "tests/render/effect_frames.h"

namespace mossbrick {
namespace {

using testing::countColours;
using testing::Counts;
using testing::EffectFrames;
using testing::kSize;

// White particles with a pure green star texture: points stay white (no
// texture), blended quads take the star's green.
TEST_F(EffectFrames, PointsWithoutBlendingAndStarsWithIt) {
    GLuint star = 0;
    glGenTextures(1, &star);
    glBindTexture(GL_TEXTURE_2D, star);
    const std::uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255,
                                       0, 255, 0, 255, 0, 255, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    options.gravity_constant = 0;

    BlurTexture blur;
    BillboardSystem particles(blur);
    particles.emitter_kind = 1;
    for (int i = 0; i < 3; ++i) particles.emit(1, 8, Point3{40.0f + 60 * i, 128, 0}, 0);
    particles.emit(1, 8, Point3{200, 200, 0}, 5);  // still waiting: not drawn

    for (bool blending : {false, true}) {
        options.alpha_blending = blending;
        pixelView();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Identity modelview: the quads are two pixels wide.
        triangleCount = 0;
        particles.draw(star);
        auto pixels = canvas_->readPixels();
        Counts c = countColours(pixels);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (!blending) {
            EXPECT_EQ(c.green, 0);
            EXPECT_EQ(c.white, 3 * 3 * 3) << "three points of 3 x 3 pixels";
            EXPECT_EQ(triangleCount, 4);
        } else {
            EXPECT_EQ(c.white, 0);
            EXPECT_EQ(c.green, 3 * 2 * 2) << "three quads of 2 x 2 pixels";
            EXPECT_EQ(triangleCount, 4);
        }
    }
    glDeleteTextures(1, &star);
}

}  // namespace
}  // namespace mossbrick
