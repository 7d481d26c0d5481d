/*
 * Times the fading, shrinking and exploding block effects tick by tick, and checks how a list
 * drops emptied effects, how a random draw picks the kind and which painter calls each kind makes.
 * Effects advance by the global frameTime, so a test that needs another step sets it after
 * building CoreState. The random source is global as well: a test installs its own, adds its
 * blocks and then clears the source with an empty function.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/frame_stats.h"
#include "common/random.h"
#include "game/block_effects.h"
#include "game/playfield.h"
#include "tests/support/scene.h"

namespace mossbrick {
namespace {

using namespace testing;  // scene builders and the recorder

// Seconds of frameTime ticks until the condition holds.
template <typename Effect, typename Condition>
float secondsUntil(Effect& effect, Condition condition) {
    int ticks = 0;
    // The cap ends a wait whose condition never comes true, so the caller gets a far too long time
    // to compare instead of hanging.
    while (!condition() && ticks < 100000) {
        effect.update();
        ++ticks;
    }
    return ticks * frameTime;
}

TEST(BlockEffects, AFadingBlockJumpsOutDimsAndHoldsThePlayBriefly) {
    CoreState state;
    FadeEffect effect;
    effect.addBlock(Block{4}, 3, 5, 0);
    EXPECT_FALSE(effect.isDone());
    const Block& block = effect.blocks()[0];
    EXPECT_FLOAT_EQ(block.x, 3);
    EXPECT_FLOAT_EQ(block.y, 5);
    // Each wait goes on from the tick where the last one ended, so the times add up: about 0.14 s
    // until isDone, 0.09 s more to half fade, then 2.5 s until the block is gone.
    EXPECT_NEAR(secondsUntil(effect, [&] { return effect.isDone(); }), 0.14, 0.02);
    EXPECT_GT(effect.blocks()[0].z, 0) << "it jumps towards the viewer";
    EXPECT_NEAR(secondsUntil(effect, [&] { return effect.blocks()[0].fade <= 0.5f; }), 0.09, 0.02);
    // About 2.5 s; the last fast tick may overshoot 0.5 by up to 2 x frameTime.
    EXPECT_NEAR(secondsUntil(effect, [&] { return !effect.hasBlocks(); }), 2.5, 0.15);
}

TEST(BlockEffects, AShrinkingBlockVanishesAfterOneAndAQuarterSeconds) {
    CoreState state;
    ShrinkEffect effect;
    effect.addBlock(Block{2}, 0, 0, 0);
    // isDone turns true while the block is still there: 0.25 s to this point and 1.0 s more until
    // it is gone make the 1.25 s.
    EXPECT_NEAR(secondsUntil(effect, [&] { return effect.isDone(); }), 0.25, 0.02);
    EXPECT_NEAR(secondsUntil(effect, [&] { return !effect.hasBlocks(); }), 1.0, 0.02);
    EXPECT_FLOAT_EQ(effect.scale(), 0.0f);
}

TEST(BlockEffects, AnExplodingBlockThrownUpAtSixteenCellsRisesAboutThirteen) {
    CoreState state;
    // Small steps keep the summed flight close to the exact formula at the end, well within its
    // tolerance of 0.1.
    frameTime = 0.001f;
    // Draws b, c, d then g, h, l: vy from c, vx from d, vz from b.
    std::vector<int> draws = {16384, 32767, 16384, 0, 0, 0};
    std::size_t next = 0;
    // 16384 is the middle of 0 to 32767 and gives no sideways speed; 32767 gives the full 16
    // upwards. The lambda refers to locals of this test, so it must not stay installed after them.
    setRand15Source([&] { return draws[next++ % draws.size()]; });
    ExplodeEffect effect;
    effect.addBlock(Block{5}, 0, 0, 0);
    setRand15Source({});
    const Block& block = effect.blocks()[0];
    EXPECT_NEAR(block.vy, 16.0f, 0.001f);
    EXPECT_FLOAT_EQ(block.vx, 0.0f);
    EXPECT_FLOAT_EQ(block.vz, 0.0f);
    float highest = 0;
    while (effect.hasBlocks() && effect.blocks()[0].vy > 0) {
        effect.update();
        highest = std::max(highest, effect.blocks()[0].y);
    }
    // The height of a throw is v * v / (2 * g): 256 / 19.62 is about 13.05 cells.
    EXPECT_NEAR(highest, 16.0f * 16.0f / (2 * 9.81f), 0.1f);
}

TEST(BlockEffects, AnEmptiedEffectIsRemovedAndLoggedAtTheNextTick) {
    CoreState state;
    BlockEffectList effects;
    auto effect = std::make_unique<ShrinkEffect>();
    effect->addBlock(Block{2}, 0, 0, 0);
    effects.push_back(std::move(effect));
    // One tick of 2 s outlasts the 1.25 s a shrinking block lives, so a single update empties the
    // effect.
    frameTime = 2.0f;
    updateEffects(effects);  // the block goes, the effect stays for now
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FALSE(effects[0]->hasBlocks());
    EXPECT_EQ(state.logs.console(), "");
    updateEffects(effects);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(state.logs.console(), "\nsfade-blocks free'd.");
}

TEST(BlockEffects, TheKindIsDrawnUniformlyFromRand15) {
    for (auto [draw, kind] : {std::pair{0, BlockEffect::kFade},
                              {10922, BlockEffect::kFade},
                              {10923, BlockEffect::kShrink},
                              {32767, BlockEffect::kExplode}}) {
        // Each kind gets a third of the 32768 values: 10922 * 3 = 32766 is still below 32768,
        // 10923 * 3 = 32769 is past it. The copy d is there because a C++17 lambda cannot capture
        // a structured binding by name.
        setRand15Source([d = draw] { return d; });
        EXPECT_EQ(createBlockEffect()->kind(), kind) << draw;
    }
    setRand15Source({});
}

// Records the painter calls of an effect's draw.
class CallLog : public BlockPainter {
  public:
    void beginBatch() override { calls += "["; }
    void drawBlock(const Block&, float x, float y, float z) override {
        // Doubling before the cut to int keeps half cells visible: -0.5 is written as -1.
        calls += "b(" + std::to_string(int(x * 2)) + "," + std::to_string(int(y * 2)) + "," +
                 std::to_string(int(z * 2)) + ")";
    }
    void endBatch() override { calls += "]"; }
    void pushMatrix() override { calls += "{"; }
    void popMatrix() override { calls += "}"; }
    void translate(float, float, float) override { calls += "t"; }
    void scale(float) override { calls += "s"; }
    void rotate(float, float, float, float) override { calls += "r"; }
    std::string calls;
};

TEST(BlockEffects, EachKindDrawsItsBlocksThroughThePainter) {
    CoreState state;
    FadeEffect fade;
    ShrinkEffect shrink;
    setRand15Source([] { return 0; });
    ExplodeEffect explode;
    for (BlockEffect* effect :
         {static_cast<BlockEffect*>(&fade), static_cast<BlockEffect*>(&shrink),
          static_cast<BlockEffect*>(&explode)}) {
        effect->addBlock(Block{2}, 1, 2, 0);
        effect->addBlock(Block{3}, 2, 2, 0);
    }
    setRand15Source({});
    CallLog f, s, e;
    fade.draw(f);
    shrink.draw(s);
    explode.draw(e);
    // Fading blocks share one batch at their own cells, (1, 2) written as (2,4). The other kinds
    // give each block its own matrix and draw it from -0.5 on each axis, so that it scales and
    // turns about its middle.
    EXPECT_EQ(f.calls, "[b(2,4,0)b(4,4,0)]");
    EXPECT_EQ(s.calls, "{ts[b(-1,-1,-1)]}{ts[b(-1,-1,-1)]}");
    EXPECT_EQ(e.calls, "{trrr[b(-1,-1,-1)]}{trrr[b(-1,-1,-1)]}");
}

TEST(BlockEffects, DestroyingThePlayfieldDestroysItsEffects) {
    CoreState state;
    testing::PresentationRecorder view;
    {
        Playfield field(12, 6, view);
        field.effects.push_back(std::make_unique<FadeEffect>());
        field.effects.push_back(std::make_unique<ShrinkEffect>());
        state.logs.clear();
    }
    // The tiles go first, then each effect, then the list. Fading and shrinking effects log the
    // same words, so this text cannot tell them apart.
    EXPECT_EQ(state.logs.console(),
              "\nplayfield-tiles free'd.\nsfade-blocks free'd.\nsfade-blocks free'd.\nseffects "
              "free'd.");
}

}  // namespace
}  // namespace mossbrick
