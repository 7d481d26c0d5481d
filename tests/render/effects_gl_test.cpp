// The particles and the motion blur drawn for real in a GL context (Xvfb in
// the test run) and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "common/frame_stats.h"
#include "common/log.h"
#include "options/options.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "tests/render/gl_canvas_suite.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {
namespace {

constexpr int kSize = GlCanvasSuite::kSize;

struct Counts {
    int red = 0, green = 0, blue = 0, white = 0;
};
Counts countColours(const std::vector<std::uint8_t>& pixels, int x0 = 0, int x1 = kSize) {
    Counts c;
    for (int y = 0; y < kSize; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 3];
            c.red += p[0] > 150 && p[1] < 100 && p[2] < 100;
            c.green += p[1] > 150 && p[0] < 100 && p[2] < 100;
            c.blue += p[2] > 150 && p[0] < 100 && p[1] < 100;
            c.white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return c;
}

class EffectFrames : public GlCanvasSuite {
  protected:
    void SetUp() override {
        GlCanvasSuite::SetUp();
        saved_ = options;
        options.lighting = false;
        prepareShowcaseFrame(kSize, kSize);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    void TearDown() override { options = saved_; }

    // A plain orthographic view of the canvas in pixels.
    static void pixelView() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    LogCapture logs;

  private:
    Options saved_;
};

TEST_F(EffectFrames, TextureIsThePowerOfTwoAboveTheViewAndGrowsWithIt) {
    BlurTexture blur;
    blur.create(512, 512);
    ASSERT_NE(blur.texture(), 0u);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, blur.texture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1024);
    EXPECT_NE(logs.console().find("\nnew blurtexsize:1024"), std::string::npos);

    const unsigned first = blur.texture();
    blur.create(800, 600);  // still fits: the same texture
    EXPECT_EQ(blur.texture(), first);
    blur.create(1100, 600);
    glBindTexture(GL_TEXTURE_2D, blur.texture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 2048);
    EXPECT_EQ(blur.size(), 2048);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What was captured comes back where it was: a red left half, captured,
// then drawn as the layer over a blue screen.
TEST_F(EffectFrames, LayerShowsTheCapturedFrameInPlace) {
    BlurTexture blur;
    blur.create(kSize, kSize);  // 512: the view sits in its middle
    pixelView();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 0, 0, 1);
    glRectf(0, 0, kSize / 2, kSize);
    blur.capture(kSize, kSize);

    BlurLayer layer;
    layer.color[3] = 1;
    blur.addLayer(layer);
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    blur.drawLayer(kSize, kSize);
    auto pixels = canvas_->readPixels();
    EXPECT_EQ(countColours(pixels, 0, kSize / 2).red, kSize * kSize / 2);
    EXPECT_EQ(countColours(pixels, kSize / 2, kSize).red, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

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
