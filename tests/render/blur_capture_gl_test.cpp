// The motion blur's texture (BlurCapture), its capture and the layers drawn
// from it for real in a GL context and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "render/geometry/blur_texture.h"
#include "render/gl/blur_capture.h"
#include "tests/render/effect_frames.h"

namespace mossbrick {
namespace {

using testing::countColours;
using testing::EffectFrames;
using testing::kSize;

TEST_F(EffectFrames, TextureIsThePowerOfTwoAboveTheViewAndGrowsWithIt) {
    BlurCapture& blur = gl_.blur;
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
    BlurCapture& capture = gl_.blur;
    capture.create(kSize, kSize);  // 512: the view sits in its middle
    pixelView();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 0, 0, 1);
    glRectf(0, 0, kSize / 2, kSize);
    capture.capture(kSize, kSize);

    BlurLayer layer;
    layer.color[3] = 1;
    blur.addLayer(layer);
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    capture.drawLayer(blur, kSize, kSize);
    auto pixels = canvas_->readPixels();
    EXPECT_EQ(countColours(pixels, 0, kSize / 2).red, kSize * kSize / 2);
    EXPECT_EQ(countColours(pixels, kSize / 2, kSize).red, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace mossbrick
