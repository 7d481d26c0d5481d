// The block styles drawn for real: a fixed, well-filled field rendered in a
// GL context (Xvfb in the test run) and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/frame_stats.h"
#include "game/presentation.h"
#include "options/options.h"
#include "render/geometry/block_geometry.h"
#include "render/gl/block_styles.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_font.h"
#include "tests/render/gl_canvas_suite.h"
#include "tests/support/showcase_field.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {
namespace {

constexpr int kSize = GlCanvasSuite::kSize;

class StyleFrames : public GlCanvasSuite {
  protected:
    void SetUp() override {
        GlCanvasSuite::SetUp();
        saved_ = options;
        savedFrameTime_ = frameTime;
        frameTime = 0;  // the spinner and the effects stand still between frames
        field_ = makeShowcaseField(view_);
    }
    void TearDown() override {
        field_.reset();
        options = saved_;
        frameTime = savedFrameTime_;
        GlCanvasSuite::TearDown();
    }

    std::vector<std::uint8_t> render() {
        prepareShowcaseFrame(kSize, kSize);
        drawShowcaseFrame(*field_, gl_);
        return canvas_->readPixels();
    }

    SilentPresentation view_;
    std::unique_ptr<Playfield> field_;

  private:
    Options saved_;
    float savedFrameTime_ = 0;
};

// The clear colour (0.58, 0.62, 0.75) in bytes.
bool isBackground(const std::uint8_t* p) {
    auto near = [](int v, int want) { return v >= want - 2 && v <= want + 2; };
    return near(p[0], 148) && near(p[1], 158) && near(p[2], 191);
}

// With every facet wound outwards, culling removes only faces that the
// depth test hides anyway: the frame is the same pixel for pixel. A facet
// wound the wrong way shows the inside of its body instead, and a missing
// facet leaves a hole where the back faces showed through.
TEST_F(StyleFrames, CullingBackFacesChangesNoPixel) {
    options.textured_blocks = false;
    // See-through blocks show their back faces when nothing is culled.
    options.ghost_tile = false;
    field_->effects.clear();
    for (int style : {1, 2, 3, 4, 5, 6}) {
        options.block_style = style;
        // Flat squares have one side only; the spinning preview shows their
        // back, so the flat style is compared without the previews.
        options.tiles_preview = style != 1;
        options.backface_culling = true;
        auto culled = render();
        options.backface_culling = false;
        auto unculled = render();
        int covered = 0, uncovered = 0, recoloured = 0;
        for (std::size_t i = 0; i < culled.size(); i += 3) {
            bool a = !isBackground(&culled[i]), b = !isBackground(&unculled[i]);
            covered += b;
            uncovered += a != b;
            for (int c = 0; c < 3; ++c)
                if (std::abs(culled[i + c] - unculled[i + c]) > 8) {
                    ++recoloured;
                    break;
                }
        }
        EXPECT_GT(covered, kSize * kSize / 10) << "style " << style << " drew too little";
        EXPECT_EQ(uncovered, 0) << "style " << style << ": culling opens holes";
        // Touching boxes (style 2 and the plain frame bars) have coincident
        // faces of opposite facing; unculled, the hidden one z-fights with
        // the visible one along a few edges. A wrongly wound body changes
        // nearly all of its pixels.
        EXPECT_LE(recoloured, covered / 200)
            << "style " << style << ": " << recoloured << " pixels change colour with culling";
    }
}

TEST_F(StyleFrames, EveryStyleShowsTheBlockColoursAndTheWhiteFrame) {
    options.textured_blocks = false;
    for (int style = 0; style <= 6; ++style) {
        options.block_style = style;
        options.backface_culling = true;
        auto pixels = render();
        keepShot(pixels, "style_" + std::to_string(style));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "style " << style;
        int red = 0, green = 0, blue = 0, yellow = 0, white = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 3) {
            int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            if (r > 200 && g > 200 && b > 200) ++white;
            if (r > g + 80 && r > b + 80) ++red;
            if (g > r + 80 && g > b + 80) ++green;
            if (b > r + 80 && b > g + 80) ++blue;
            if (r > b + 80 && g > b + 80) ++yellow;
        }
        // Wireframe blocks are thin outlines; the other styles fill cells.
        const int least = style == 0 ? 20 : 300;
        EXPECT_GT(red, least) << "style " << style;
        EXPECT_GT(green, least) << "style " << style;
        EXPECT_GT(blue, least) << "style " << style;
        EXPECT_GT(yellow, least) << "style " << style;
        EXPECT_GT(white, style == 0 ? 100 : 1500) << "style " << style << ": no white frame";
    }
}

// Resting tiles at full alpha are drawn without blending, which changes no
// pixel of theirs; a tile whose blocks fade must still show what is behind
// it, and the frame's blending is on again after the tiles.
TEST_F(StyleFrames, FadingTileStaysTranslucent) {
    options.textured_blocks = false;
    for (int style = 1; style <= 6; ++style) {
        SCOPED_TRACE(style);
        options.block_style = style;
        field_ = makeShowcaseField(view_);
        const auto opaque = render();
        for (Block& block : field_->tiles.front()->cells) block.fade = 0.5f;
        const auto fading = render();
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        int changed = 0;
        for (std::size_t i = 0; i < opaque.size(); i += 3)
            changed += opaque[i] != fading[i] || opaque[i + 1] != fading[i + 1] ||
                       opaque[i + 2] != fading[i + 2];
        EXPECT_GT(changed, 100) << "the fading tile is drawn opaque";
    }
}

// The cursor outline and the helper lines come after the scene has turned
// lighting and 2D texturing with generated coordinates on; they must keep
// their own colours all the same, and leave that state as they found it.
TEST_F(StyleFrames, CursorAndHelperLinesKeepTheirColours) {
    const GLubyte blueGrey[4] = {90, 100, 140, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blueGrey);
    auto frameState = [] {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);  // no light on: lit lines come out black
        glDisable(GL_LIGHT0);
        glEnable(GL_TEXTURE_2D);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    };
    // Eight cells across the view, seen from the front.
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 8, 0, 8, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // The colours of the pixels a drawing left on a cleared view.
    auto drawnColours = [&](auto draw) {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frameState();
        draw();
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_TEXTURE_2D) &&
                    glIsEnabled(GL_TEXTURE_GEN_S))
            << "the frame's state is restored";
        std::vector<std::array<int, 3>> colours;
        const auto pixels = canvas_->readPixels();
        for (std::size_t i = 0; i < pixels.size(); i += 3)
            if (pixels[i] != 128 || pixels[i + 1] != 128 || pixels[i + 2] != 128)
                colours.push_back({pixels[i], pixels[i + 1], pixels[i + 2]});
        return colours;
    };
    auto expectAll = [](const std::vector<std::array<int, 3>>& colours, std::array<int, 3> want,
                        const char* what) {
        ASSERT_FALSE(colours.empty()) << what << " drew nothing";
        for (const auto& c : colours) ASSERT_EQ(c, want) << what;
    };

    struct Case {
        bool highlighted, skybox;
        std::array<int, 3> colour;
        const char* what;
    };
    const Case cases[] = {{true, false, {255, 0, 0}, "cursor over the tile"},
                          {true, true, {255, 0, 0}, "cursor over the tile, skybox"},
                          {false, false, {255, 255, 255}, "cursor"},
                          {false, true, {0, 0, 0}, "cursor, skybox"}};
    std::size_t thin = 0, thick = 0;
    for (const Case& c : cases) {
        options.draw_skybox = c.skybox;
        const auto drawn = drawnColours([&] { drawCursorOutline(2, 2, c.highlighted); });
        expectAll(drawn, c.colour, c.what);
        (c.highlighted ? thick : thin) = drawn.size();
    }
    EXPECT_GT(thick, 3 * thin) << "the highlighted outline is 4 px wide, the other 1 px";

    options.helper_line = 2;  // the grid of column lines
    auto field = makeShowcaseField(view_);
    expectAll(drawnColours([&] { drawHelperLine(*field); }), {255, 255, 255}, "helper lines");
    glDeleteTextures(1, &texture);
}

// Without a font texture the glyphs are plain quads, which shows where the
// HUD puts its text: n glyphs make one bar 25.6 n + 6.4 pixels wide.
TEST_F(StyleFrames, OverlayPrintsWhereTheHudSaysAndRestoresTheState) {
    GlFont font;
    gl_.glyphs.build(gl_.textures);
    ASSERT_TRUE(gl_.glyphs.built());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLint attribDepth = 0, modelDepth = 0, projectionDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);

    font.beginOverlay(gl_.glyphs, kSize, kSize);
    glColor4f(1, 1, 1, 1);
    font.print(1, "score:12", 2, kSize - 34);
    font.addFloatingText(40, 60, 0, 0, 100, "+120", 5, true);
    frameTime = 0.1f;
    font.drawFloatingTexts();
    font.endOverlay();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, attribDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projectionDepth);

    auto pixels = canvas_->readPixels();
    auto whiteRun = [&](int row) {
        int first = -1, last = -1;
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * kSize + x) * 3];
            if (p[0] > 250 && p[1] > 250 && p[2] > 250) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return std::pair{first, last};
    };
    auto [scoreFirst, scoreLast] = whiteRun(kSize - 34 + 16);
    EXPECT_EQ(scoreFirst, 2);
    EXPECT_NEAR(scoreLast + 1 - scoreFirst, textWidth(8), 1.0);
    auto [comboFirst, comboLast] = whiteRun(60 + 16);
    EXPECT_EQ(comboFirst, 40);
    EXPECT_NEAR(comboLast + 1 - comboFirst, textWidth(4), 1.0);
    // Drawn once, then moved up by 0.1 s x 100 pixels per second.
    ASSERT_EQ(font.floatingTexts().size(), 1u);
    EXPECT_FLOAT_EQ(font.floatingTexts()[0].y, 70);
    font.destroy();
}

// What GL makes of some drawing: the transformed, lit and textured vertices
// of every polygon, from feedback mode.
template <typename Draw>
std::vector<float> feedbackOf(Draw draw) {
    std::vector<float> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glPushMatrix();
    draw();
    glPopMatrix();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer too small";
    buffer.resize(static_cast<std::size_t>(std::max(used, 0)));
    return buffer;
}

// The beveled emitter's facets sent in immediate mode, as the style sent
// them every frame before it kept them in lists.
struct ImmediateTriangles : FacetSink {
    void facet(const Facet& f) override {
        glNormal3f(f.nx, f.ny, f.nz);
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < (f.count == 3 ? 3 : 6); ++k) {
            const GeomVertex& v = f.v[f.count == 3 ? k : quad[k]];
            glColor4f(v.colour.r, v.colour.g, v.colour.b, v.colour.a);
            glTexCoord2f(v.u, v.v);
            glVertex3f(v.x, v.y, v.z);
        }
    }
};

TEST_F(StyleFrames, BeveledTilesReplayExactlyTheEmittersFacetsAndFollowTheirBlocks) {
    options.block_style = 3;
    options.game_style = 1;
    prepareShowcaseFrame(kSize, kSize);
    glLoadIdentity();
    glTranslatef(-1.5f, -1.5f, -8);
    Tile tile(1, 0, 0);  // the T: bridges, inner corners and open ends
    tile.x = tile.y = 0;
    auto immediate = [&] {
        ImmediateTriangles sink;
        glBegin(GL_TRIANGLES);
        emitBeveledTile(sink, tile, false, options.bevelation);
        glEnd();
    };
    auto cached = [&] { drawTile(tile, gl_); };

    const std::vector<float> first = feedbackOf(immediate);
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(feedbackOf(cached), first) << "compiling the list";
    EXPECT_EQ(feedbackOf(cached), first) << "replaying it";
    const int lists = gl_.tileLists.count();
    Tile twin = tile;
    feedbackOf([&] { drawTile(twin, gl_); });
    EXPECT_EQ(gl_.tileLists.count(), lists) << "a tile of the same shape shares the list";

    // Each change is drawn from a new list that again matches the emitter.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"a block's colour", [&] { tile.at(1, 1).color = tile.at(1, 1).color == 2 ? 5 : 2; }},
        {"a block's fade", [&] { tile.at(1, 0).fade = 0.4f; }},
        {"a block deleted, so its neighbours open", [&] { tile.at(1, 1).clear(); }},
        {"the bevel option", [&] { options.bevelation = 0.3f; }},
    };
    std::vector<float> before = first;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        const std::vector<float> now = feedbackOf(immediate);
        EXPECT_NE(now, before);
        EXPECT_EQ(feedbackOf(cached), now);
        before = now;
    }
}

// The lists are bounded by the bytes they hold: tiles of ever new colours
// fill the budget, the least recently used lists go, a list in use stays.
TEST_F(StyleFrames, TileListsStayWithinTheirBytesAndKeepTheOnesInUse) {
    options.block_style = 4;
    options.slices = 24;
    prepareShowcaseFrame(kSize, kSize);
    gl_.tileLists.deleteLists();
    // The driver keeps the lists' vertices in stores of about a megabyte,
    // and a list that needs a new one holds all of it.
    constexpr std::size_t kBudget = 4u << 20;
    gl_.tileLists.setBudget(kBudget);
    glLoadIdentity();
    glTranslatef(-1.5f, -1.5f, -8);  // fine spheres: several kB a list
    Tile kept(1, 0, 0);
    kept.x = kept.y = 0;
    drawTile(kept, gl_);
    const std::size_t oneList = gl_.tileLists.bytes();
    EXPECT_GT(oneList, 1000u) << "a list holds its vertices";

    std::size_t most = 0;
    int drawn = 1, beyond = -1;  // tiles drawn since the first list went
    bool keptItsList = true;
    for (int shade = 0; shade < 3000 && beyond < 100; ++shade) {
        Tile other(1, 0, 0);
        other.x = other.y = 0;
        other.at(1, 1).fade = static_cast<float>(shade + 1) / 4000;  // a new key each time
        drawTile(other, gl_);
        const std::size_t before = gl_.tileLists.bytes();
        drawTile(kept, gl_);
        keptItsList = keptItsList && gl_.tileLists.bytes() == before;
        ++drawn;
        if (beyond >= 0 || gl_.tileLists.count() < drawn) ++beyond;
        most = std::max(most, gl_.tileLists.bytes());
    }
    EXPECT_EQ(beyond, 100) << "the budget was reached and lists went";
    EXPECT_LE(most, kBudget);
    EXPECT_TRUE(keptItsList) << "the tile drawn in every frame is never compiled again";
}

}  // namespace
}  // namespace mossbrick
