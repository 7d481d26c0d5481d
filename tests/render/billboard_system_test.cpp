#include "render/geometry/billboard_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/random.h"
#include "render/geometry/blur_texture.h"
#include "render/geometry/palette.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using testing::CoreState;
using testing::makeTile;

// rand15 answers 1000, 2000, 3000, ... so every draw is told apart; u(k) is
// the fraction of the k-th draw from 0.
struct ScriptedDraws {
    int next = 0;
    ScriptedDraws() {
        setRand15Source([this] { return 1000 * ++next; });
    }
    static float u(int k) { return static_cast<float>(1000 * (k + 1)) / 32768.0f; }
};

struct Effects {
    CoreState state;
    BlurTexture blur;
    BillboardSystem billboards{blur};

    // One pass of the view's tick: the particles, then the blur layers.
    void tick() {
        billboards.update();
        billboards.removeDead();
        blur.update();
    }
};

const Point3 kAt{4, 7, 0.5f};

TEST(Billboards, FountainBurstMakesOneBlurLayerThatEndsWithItsLastParticle) {
    Effects fx;
    fx.billboards.emitter_kind = 0;
    fx.billboards.emit(20, 3, kAt, 0);
    fx.billboards.emit(20, 4, kAt, 0.1f);  // the same explosion, a later block
    EXPECT_EQ(fx.billboards.particles().size(), 40u);
    ASSERT_EQ(fx.blur.layers().size(), 1u);
    EXPECT_FLOAT_EQ(fx.blur.layers()[0].color[3], 0.95f);

    int ticks = 0;
    while (fx.billboards.hasParticles() && ticks < 10000) {
        EXPECT_EQ(fx.blur.layers().size(), 1u) << "tick " << ticks;
        fx.tick();
        ++ticks;
    }
    // The tick in which the last particle died removed it and the layer.
    EXPECT_TRUE(fx.billboards.particles().empty());
    EXPECT_TRUE(fx.blur.layers().empty());
    EXPECT_EQ(fx.billboards.blurLayer(), BillboardSystem::kNoLayer);

    // The next explosion starts a layer of its own again.
    fx.billboards.emit(1, 2, kAt, 0);
    EXPECT_EQ(fx.blur.layers().size(), 1u);
}

// A count from a stored options file is cut to the dialog's 1000.
TEST(Billboards, RisingAndCloudEmittersStartNoBlurAndCountsStayInBounds) {
    struct Case {
        int kind, count;
        std::size_t particles;
    };
    for (Case c : {Case{1, 20, 20}, Case{2, 20, 20}, Case{7, 5, 5}, Case{0, 0, 0}, Case{0, -3, 0},
                   Case{2, 2147483647, 1000}}) {
        Effects fx;
        fx.billboards.emitter_kind = c.kind;
        fx.billboards.emit(c.count, 5, kAt, 0);
        EXPECT_EQ(fx.billboards.particles().size(), c.particles) << "kind " << c.kind;
        EXPECT_TRUE(fx.blur.layers().empty()) << "kind " << c.kind;
    }
}

TEST(Billboards, EmittersDrawTheirVelocitiesInTheirOrder) {
    using D = ScriptedDraws;
    {
        Effects fx;
        fx.billboards.emitter_kind = 0;
        D draws;
        fx.billboards.emit(2, 2, kAt, 0.25f);
        const Particle& second = fx.billboards.particles()[1];
        EXPECT_FLOAT_EQ(second.velocity[2], 5 * D::u(3));  // z, y, x
        EXPECT_FLOAT_EQ(second.velocity[1], (D::u(4) + 1) * 10);
        EXPECT_FLOAT_EQ(second.velocity[0], 5 - 10 * D::u(5));
        EXPECT_FLOAT_EQ(second.gravity, 9.81f);
        EXPECT_FLOAT_EQ(second.fade_rate, 0.8f);
        EXPECT_FLOAT_EQ(second.delay, 0.25f);
        EXPECT_EQ(draws.next, 6);
    }
    {
        Effects fx;
        fx.billboards.emitter_kind = 1;
        D draws;
        fx.billboards.emit(4, 2, kAt, 0.25f);
        const Particle& third = fx.billboards.particles()[2];
        EXPECT_FLOAT_EQ(third.velocity[0], 0);
        EXPECT_FLOAT_EQ(third.velocity[2], 0.5f * D::u(4));  // z, y
        EXPECT_FLOAT_EQ(third.velocity[1], 2 * D::u(5));
        EXPECT_FLOAT_EQ(third.fade_rate, 0.5f + 0.5f * 2 / 4);
        EXPECT_FLOAT_EQ(third.gravity, 0);
        EXPECT_FLOAT_EQ(third.delay, 0.25f);
        EXPECT_EQ(draws.next, 8);
    }
    {
        Effects fx;
        fx.billboards.emitter_kind = 2;
        D draws;
        fx.billboards.emit(2, 2, kAt, 0.25f);
        const Particle& second = fx.billboards.particles()[1];
        EXPECT_FLOAT_EQ(second.velocity[2], 0.5f * D::u(4) - 0.25f);  // z, y, x, fade
        EXPECT_FLOAT_EQ(second.velocity[1], 0.5f * D::u(5) - 0.25f);
        EXPECT_FLOAT_EQ(second.velocity[0], 0.5f * D::u(6) - 0.25f);
        EXPECT_FLOAT_EQ(second.fade_rate, 0.6f * (1 + D::u(7)));
        EXPECT_FLOAT_EQ(second.delay, 0);  // the cloud starts at once
        EXPECT_EQ(draws.next, 8);
    }
}

TEST(Billboards, ExplosionParticlesTakeThePaletteColourAndThePosition) {
    Effects fx;
    fx.billboards.emitter_kind = 2;
    fx.billboards.emit(1, 6, kAt, 0);
    const Particle& p = fx.billboards.particles()[0];
    const Rgba magenta = palette.colour(6, 1);
    EXPECT_EQ(p.color[0], magenta.r);
    EXPECT_EQ(p.color[1], magenta.g);
    EXPECT_EQ(p.color[2], magenta.b);
    EXPECT_EQ(p.color[3], 1.0f);
    EXPECT_EQ(p.position[0], kAt.x);
    EXPECT_EQ(p.position[1], kAt.y);
    EXPECT_EQ(p.position[2], kAt.z);
}

// Five particles per matrix column with a block, above its top block, in
// that block's colour at alpha 0.4.
TEST(Billboards, LandingTrailRisesFromTheTopBlockOfEachColumn) {
    struct Case {
        std::vector<std::string> tile;
        std::size_t particles;
    };
    for (const Case& c : {Case{{"222", "222", "222"}, 15}, Case{{"4..", "3.5", "2.2"}, 10},
                          Case{{"...", "...", "..."}, 0}}) {
        Effects fx;
        auto tile = makeTile(c.tile, 0, 0);
        tile->x = 3.5f;
        tile->y = 10.25f;
        fx.billboards.emitLanding(*tile);
        EXPECT_EQ(fx.billboards.particles().size(), c.particles);
        if (c.particles != 10) continue;
        // Column 0's top block is the 4 in the top row, column 2's the 5 in
        // the middle row.
        const Particle& first = fx.billboards.particles()[0];
        const Particle& last = fx.billboards.particles()[9];
        EXPECT_FLOAT_EQ(first.position[1], 12.25f);
        EXPECT_FLOAT_EQ(last.position[1], 11.25f);
        EXPECT_GE(last.position[0], 3.5f + 2.2f);
        EXPECT_LT(last.position[0], 3.5f + 2.6f);
        EXPECT_EQ(first.color[2], palette.colour(4, 1).b);
        EXPECT_EQ(last.color[1], palette.colour(5, 1).g);
        EXPECT_FLOAT_EQ(first.color[3], 0.4f);
    }
}

TEST(Billboards, LandingTrailDrawsPositionThenVelocityThenFade) {
    using D = ScriptedDraws;
    Effects fx;
    auto tile = makeTile({"...", "...", ".3."}, 0, 0);
    tile->x = 2;
    D draws;
    fx.billboards.emitLanding(*tile);
    const Particle& second = fx.billboards.particles()[1];
    EXPECT_FLOAT_EQ(second.position[0], 2 + 1 + 0.2f + 0.4f * D::u(5));
    EXPECT_FLOAT_EQ(second.velocity[0], D::u(6) * 4 - 2);
    EXPECT_FLOAT_EQ(second.velocity[1], D::u(7) * 2);
    EXPECT_FLOAT_EQ(second.velocity[2], D::u(8) * 0.5f);
    EXPECT_FLOAT_EQ(second.fade_rate, 2 + 2 * D::u(9));
    EXPECT_EQ(draws.next, 25);
}

// A delayed particle waits where it is; once moving it fades, falls and
// flies by frameTime per tick.
TEST(Billboards, UpdateWaitsOutTheDelayThenMoves) {
    Effects fx;
    fx.billboards.emitter_kind = 0;
    fx.billboards.emit(1, 2, kAt, 0.03f);
    const Particle start = fx.billboards.particles()[0];
    for (int i = 0; i < 3; ++i) fx.billboards.update();
    const Particle& p = fx.billboards.particles()[0];
    EXPECT_EQ(p.position[1], start.position[1]);
    EXPECT_EQ(p.color[3], 1.0f);
    fx.billboards.update();
    const float t = 0.0125f;
    EXPECT_FLOAT_EQ(p.color[3], 1 - t * 0.8f);
    EXPECT_FLOAT_EQ(p.velocity[1], start.velocity[1] - t * 9.81f);
    EXPECT_FLOAT_EQ(p.position[0], start.position[0] + t * start.velocity[0]);
    EXPECT_FLOAT_EQ(p.position[1], start.position[1] + t * p.velocity[1]);
}

TEST(Billboards, TeardownLogsItsLine) {
    CoreState state;
    {
        BlurTexture blur;
        BillboardSystem billboards(blur);
    }
    EXPECT_EQ(state.logs.console(), "\nbillboards free'd.\nblur-texture free'd.");
}

TEST(BlurTexture, SizeIsThePowerOfTwoAboveTheLargerSide) {
    struct Case {
        int w, h, size;
    };
    for (Case c : {Case{512, 512, 1024}, Case{511, 300, 512}, Case{640, 480, 1024},
                   Case{300, 1024, 2048}, Case{1, 1, 2}}) {
        EXPECT_EQ(BlurTexture::sizeFor(c.w, c.h), c.size) << c.w << " x " << c.h;
    }
}

// Layers fade or last as told; only finished layers at the end go, so an
// index handed out stays valid while later layers live.
TEST(BlurTexture, LayersAgeAndLeaveFromTheEnd) {
    CoreState state;
    BlurTexture blur;
    BlurLayer fading;
    fading.color[3] = 0.02f;
    fading.fade_rate = 1;  // gone after two ticks
    BlurLayer held;        // lasts until ended
    BlurLayer waiting;
    waiting.life = 0.01f;
    waiting.delay = 0.02f;

    EXPECT_EQ(blur.addLayer(held), 0);
    EXPECT_EQ(blur.addLayer(fading), 1);
    blur.update();
    EXPECT_FLOAT_EQ(blur.layers()[1].color[3], 0.02f - 0.0125f);
    blur.update();
    blur.update();
    ASSERT_EQ(blur.layers().size(), 1u);

    EXPECT_EQ(blur.addLayer(waiting), 1);
    blur.endLayer(0);
    blur.endLayer(7);   // names no layer
    blur.endLayer(-1);  // neither
    blur.update();      // the ended layer waits behind the living one
    blur.update();      // the delay is spent
    ASSERT_EQ(blur.layers().size(), 2u);
    EXPECT_FLOAT_EQ(blur.layers()[1].life, 0.01f);
    blur.update();  // life runs out
    blur.update();  // and both go
    EXPECT_TRUE(blur.layers().empty());
}

}  // namespace
}  // namespace mossbrick
