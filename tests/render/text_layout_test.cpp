#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "common/frame_stats.h"
#include "render/geometry/text_layout.h"
#include "render/gl/gl_font.h"

namespace mossbrick {
namespace {

TEST(Font, TextWidthCountsTheGlyphOverlap) {
    // One glyph is 25.6 + 6.4 = 32 wide; empty text is a special case, since the formula alone
    // would give 6.4.
    EXPECT_FLOAT_EQ(textWidth(1), 32);
    EXPECT_FLOAT_EQ(textWidth(10), 25.6f * 10 + 6.4f);
    EXPECT_FLOAT_EQ(textWidth(0), 0);
}

TEST(Font, GlyphSetsAndControlCharacters) {
    struct Case {
        int set;
        unsigned char c;
        int glyph;
    };
    // The expected values follow (c - 32 + 128 * set) modulo 256: 'A' in set 1 is 65 - 32 + 128 =
    // 161, '\n' in set 0 is -22, which wraps to 234, and 255 in set 1 is 351, which wraps to 95.
    const Case cases[] = {
        {0, ' ', 0},    {0, 'A', 33},  {1, 'A', 161},
        {1, ' ', 128},  {5, 'A', 161},  // sets above 1 count as 1
        {1, '\n', 106}, {1, 0, 96},     // below 32: the upper half of set 0
        {0, '\n', 234},                 // and for set 0 the top of set 1
        {1, 255, 95},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glyphIndex(c.set, c.c), c.glyph) << "set " << c.set << " char " << int(c.c);
}

// A text is one batch of quads: glyph after glyph one advance on, each
// cut from its cell of the 16 x 16 grid, the grid's top row at t = 0.
TEST(Font, GlyphQuadsCutEachCellAndAdvance) {
    const std::vector<GlyphCorner> quads = glyphQuads(1, "Az");
    ASSERT_EQ(quads.size(), 8u);
    const float cell = 1.0f / 16;
    // 'A' in set 1 is glyph 161: column 1, row 10.
    const GlyphCorner a[4] = {{cell, 11 * cell, 0, 0},
                              {2 * cell, 11 * cell, 32, 0},
                              {2 * cell, 10 * cell, 32, 32},
                              {cell, 10 * cell, 0, 32}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quads[i].s, a[i].s);
        EXPECT_FLOAT_EQ(quads[i].t, a[i].t);
        EXPECT_FLOAT_EQ(quads[i].x, a[i].x);
        EXPECT_FLOAT_EQ(quads[i].y, a[i].y);
    }
    // 'z' is glyph 218: column 10, row 13; one advance to the right.
    EXPECT_FLOAT_EQ(quads[4].s, 10 * cell);
    EXPECT_FLOAT_EQ(quads[4].t, 14 * cell);
    EXPECT_FLOAT_EQ(quads[4].x, kGlyphAdvance);
    EXPECT_FLOAT_EQ(quads[6].x, textWidth(2));
    EXPECT_TRUE(glyphQuads(1, "").empty());
}

FloatingText entry(float seconds, bool fade) {
    FloatingText t;
    t.text = "quad combo: +60";
    t.remaining = t.total = seconds;
    t.fade = fade;
    t.vy = 150;
    return t;
}

TEST(FloatingTexts, FadeOverTheLifetimeAndExpireWithoutADrawnFrame) {
    std::vector<FloatingText> texts{entry(3, true), entry(3, false)};
    std::vector<float> fading, steady;
    auto record = [&](const FloatingText& t, float alpha) {
        (t.fade ? fading : steady).push_back(alpha);
    };
    // A quarter second is exact in binary, so the frame counts below don't hinge on rounding.
    const float dt = 0.25f;
    stepFloatingTexts(texts, dt, record);
    EXPECT_FLOAT_EQ(fading.front(), 1.0f);  // full opacity on the first frame
    for (int i = 1; i < 7; ++i) stepFloatingTexts(texts, dt, record);
    // Each step draws before it ages the text, so the seventh draw sees 3 - 6 * 0.25 = 1.5 s left
    // of 3, while y has already moved seven times.
    EXPECT_NEAR(fading.back(), 0.5f, 1e-5f);  // drawn after 1.5 s
    EXPECT_FLOAT_EQ(steady.back(), 1.0f);
    EXPECT_NEAR(texts[0].y, 150 * 7 * dt, 1e-3f);

    // 3 s = 12 frames: the 13th frame still draws it at remaining 0, the
    // 14th removes it without a draw.
    for (int i = 7; i < 13; ++i) stepFloatingTexts(texts, dt, record);
    EXPECT_EQ(fading.size(), 13u);
    ASSERT_EQ(texts.size(), 2u);
    stepFloatingTexts(texts, dt, record);
    EXPECT_EQ(fading.size(), 13u);
    EXPECT_TRUE(texts.empty());
}

TEST(FloatingTexts, DelayedEntryWaitsInPlace) {
    std::vector<FloatingText> texts{entry(1, true)};
    texts[0].delay = 0.3f;
    int draws = 0;
    auto count = [&](const FloatingText&, float) { ++draws; };
    stepFloatingTexts(texts, 0.2f, count);
    stepFloatingTexts(texts, 0.2f, count);
    // The second step overshoots the delay by 0.1 s, yet that excess neither moves nor ages the
    // text; drawing starts on the third step.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(texts[0].y, 0);
    EXPECT_EQ(texts[0].remaining, 1);
    stepFloatingTexts(texts, 0.2f, count);
    EXPECT_EQ(draws, 1);
}

TEST(FloatingTexts, FramesWithoutTheOverlayStillExpireThem) {
    GlFont font;
    const float savedFrameTime = frameTime;
    frameTime = 0.5f;
    font.addFloatingText(10, 10, 0, 0, 150, "+10", 2, true);
    font.addFloatingText(20, 20, 0, 0, 0, "click", 0, false);
    font.ageFloatingTexts();
    // The text with zero lifetime survives its first step, because removal needs the remaining
    // time to be below zero beforehand.
    EXPECT_EQ(font.floatingTexts().size(), 2u);
    EXPECT_FLOAT_EQ(font.floatingTexts()[0].y, 10 + 0.5f * 150);
    for (int i = 0; i < 5; ++i) font.ageFloatingTexts();
    EXPECT_TRUE(font.floatingTexts().empty());
    // frameTime is global, so later tests would inherit the 0.5 s step without this.
    frameTime = savedFrameTime;
}

TEST(FloatingTexts, PointsAreProjectedLikeGluProject) {
    GlFont font;
    // A camera 20 units back looking at the field, 512 x 512 window.
    double projection[16] = {};
    const double f = 1.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
    // Column-major, as GL stores it: a 60 degree field of view with near plane 0.1 and far plane
    // 300.
    projection[0] = f;
    projection[5] = f;
    projection[10] = -(300 + 0.1) / (300 - 0.1);
    projection[11] = -1;
    projection[14] = -2 * 300 * 0.1 / (300 - 0.1);
    double modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -20, 1};
    std::copy(projection, projection + 16, font.projection);
    std::copy(modelview, modelview + 16, font.modelview);
    const std::int32_t viewport[4] = {0, 0, 512, 512};
    std::copy(viewport, viewport + 4, font.viewport);

    font.addFloatingText3D({-10, 0, 0}, 0, 175, "triple combo: +30", 3, true);
    ASSERT_EQ(font.floatingTexts().size(), 1u);
    const FloatingText& t = font.floatingTexts()[0];
    GLint vp[4] = {0, 0, 512, 512};
    double wx, wy, wz;
    ASSERT_EQ(gluProject(-10, 0, 0, modelview, projection, vp, &wx, &wy, &wz), GL_TRUE);
    EXPECT_NEAR(t.x, wx, 1e-3);
    EXPECT_NEAR(t.y, wy, 1e-3);
    EXPECT_NEAR(t.z, wz, 1e-5);
    // By hand: x = -10 * 1.732 / 20 = -0.866, so the window x is 256 * (1 - 0.866), about 34.
    EXPECT_LT(t.x, 256);  // left of the centre
    EXPECT_EQ(t.vy, 175);
    EXPECT_EQ(t.total, 3);
    font.texts.clear();
}

}  // namespace
}  // namespace mossbrick
