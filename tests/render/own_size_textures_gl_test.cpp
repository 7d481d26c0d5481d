// The layers whose pictures are drawn at their own size on the screen - the
// HUD's glyphs and the background pictures behind the scene - are uploaded
// without mipmap levels and filtered without them. They are never minified
// in the game's view, so the frame is the same pixel for pixel as with the
// levels and a mipmap filter: the one difference is that the rasteriser no
// longer chooses a level for every pixel. This program carries the data
// archive for the game's own font and pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "archive/picture_levels.h"
#include "archive/resource_archive.h"
#include "common/clock.h"
#include "common/frame_stats.h"
#include "common/loading_progress.h"
#include "common/log.h"
#include "options/options.h"
#include "options/options_file.h"
#include "render/geometry/frame_logic.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_context_objects.h"
#include "render/gl/gl_font.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {
namespace {

// The levels and the filter the texture bound to GL_TEXTURE_2D had before:
// halved copies of its picture and linear-mipmap-nearest.
void giveMipmapLevels() {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_GT(width, 0) << "no picture in this texture";
    RgbaPicture picture{width, height,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    GLint level = 0;
    for (const RgbaPicture& halved : halvedLevels(picture))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, halved.width, halved.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, halved.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}

constexpr int kSize = 512;  // the game view's size

// The medium preset's look (mipmapping on) with the game's own textures on
// a canvas of the game view's size.
class OwnSizeTextures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(canvas_.valid()) << "no X display with GL (run under Xvfb)";
        saved_ = options;
        savedFrameTime_ = frameTime;
        applyPreset(options, 2);
        options.draw_skybox = false;  // the background pictures instead
        frameTime = 0;
        NoProgress quietly;
        gl_.load(&archive_, quietly);
    }
    void TearDown() override {
        gl_.deleteAll();
        options = saved_;
        frameTime = savedFrameTime_;
    }
    GlxCanvas canvas_{kSize, kSize};
    LogCapture quiet_;  // the loaders' lines
    const ResourceArchive archive_{"", "/proc/self/exe"};
    GlContextObjects gl_;

  private:
    Options saved_;
    float savedFrameTime_ = 0;
};

TEST_F(OwnSizeTextures, HudLooksTheSameAsWithMipmaps) {
    prepareShowcaseFrame(kSize, kSize);
    GlFont font;
    // The HUD's lines at the places the view prints them (the later
    // letters fall between pixels: the advance is 25.6), one half
    // transparent as a fading floating text.
    auto hud = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        font.beginOverlay(gl_.glyphs, kSize, kSize);
        glColor4f(1, 1, 1, 1);
        font.print(1, "score:1234", 2, kSize - 34);
        font.print(1, "level:7", 2, kSize - 68);
        font.print(1, "press a key..", (kSize - 345) / 2, (kSize - 30) / 2);
        glColor4f(1, 1, 1, 0.5f);
        font.print(1, "quad combo: +60", 41, 120);
        font.endOverlay();
        return canvas_.readPixels();
    };
    const auto withoutLevels = hud();
    glBindTexture(GL_TEXTURE_2D, gl_.textures.name(kFontTextureSlot));
    GLint levelOne = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOne);
    EXPECT_EQ(levelOne, 0) << "the font got mipmap levels";
    giveMipmapLevels();
    const auto withLevels = hud();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(differingPixels(withoutLevels, withLevels), 0);
    font.destroy();
}

// The first background picture as it was drawn before the frame chose its
// filter and its blending: with the mipmap filter and blended over the
// cleared view, at every size.
void backgroundWithMipmapFilter(const TextureSet& textures) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    glScalef(120, 120, 1);
    glTranslatef(0, 0, -100);
    glBindTexture(GL_TEXTURE_2D, textures.name(kFirstBackgroundSlot));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(-0.5f, -0.5f, 0);
    glTexCoord2f(1, 1);
    glVertex3f(0.5f, -0.5f, 0);
    glTexCoord2f(1, 0);
    glVertex3f(0.5f, 0.5f, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-0.5f, 0.5f, 0);
    glEnd();
    glPopAttrib();
    glLoadIdentity();
}

// The game view (512 pixels tall) draws the 512-pixel pictures a little
// larger than they are, so without their mipmap filter; smaller views
// minify them and keep it. Outside a fade the one picture is opaque and
// drawn without blending. Either way the pixels are the ones the mipmap
// filter and blending give.
TEST_F(OwnSizeTextures, BackgroundLooksAsBlendedWithMipmapsAtEverySize) {
    EXPECT_TRUE(gl_.textures.opaque(kFirstBackgroundSlot));
    EXPECT_FALSE(gl_.textures.opaque(kLogoSlot)) << "the logo shows the scene around its letters";
    struct Case {
        int height;
        GLint filter;
    };
    for (const Case c : {Case{512, GL_LINEAR}, Case{480, GL_LINEAR_MIPMAP_NEAREST},
                         Case{256, GL_LINEAR_MIPMAP_NEAREST}}) {
        SCOPED_TRACE(c.height);
        prepareShowcaseFrame(kSize, c.height);
        BackgroundFade background(clockMs());
        background.fade = 0;  // the first picture alone, opaque
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        ASSERT_TRUE(glIsEnabled(GL_BLEND));
        drawBackground(background, gl_.textures);
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending not switched on again";
        const auto drawn = canvas_.readPixels();
        GLint filter = 0;
        glBindTexture(GL_TEXTURE_2D, gl_.textures.name(kFirstBackgroundSlot));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, c.filter);
        backgroundWithMipmapFilter(gl_.textures);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(differingPixels(drawn, canvas_.readPixels()), 0);
    }
}

}  // namespace
}  // namespace mossbrick
