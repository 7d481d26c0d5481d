/*
 * Animates copies of deleted blocks in one of three ways and keeps the list of running effects.
 * createBlockEffect draws the kind, addBlock fills the effect, and updateEffects then moves and
 * dims its blocks by frameTime until they are dropped. An effect found without blocks is destroyed
 * by updateEffects, so blocks must be added before the next call. isDone turns true well before
 * the blocks are gone, so an animation can go on after it stops holding up the game.
 */
#include "game/block_effects.h"

#include <algorithm>

#include "common/frame_stats.h"
#include "common/log.h"
#include "common/random.h"
#include "options/options.h"

namespace mossbrick {
namespace {

// remove_if keeps the remaining blocks in their order, so the last block, which isDone looks at,
// is still the newest one left.
template <typename Finished>
void dropBlocks(std::vector<Block>& blocks, Finished finished) {
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), finished), blocks.end());
}

// Blocks that are drawn about their own centre, at (-0.5, -0.5, -0.5).
void drawCentred(BlockPainter& painter, const Block& block) {
    painter.beginBatch();
    painter.drawBlock(block, -0.5f, -0.5f, -0.5f);
    painter.endBatch();
}

}  // namespace

BlockEffect::~BlockEffect() {
    logConsole("\nsfade-blocks free'd.");
}

void BlockEffect::addBlock(const Block& block, float x, float y, float z) {
    Block copy = block;
    copy.x = x;
    copy.y = y;
    copy.z = z;
    blocks_.push_back(copy);
}

// Above 0.5 both lines apply, 2.2 a second together; below it only 0.2 a second. From 1.0 a block
// takes about 0.23 s to reach 0.5 and another 2.5 s to reach 0.
void BlockEffect::fadeBrightness(Block& block, float t) {
    if (block.fade > 0.5f) block.fade -= 2 * t;
    if (block.fade > 0) block.fade -= 0.2f * t;
}

// ---- Fading: the block jumps towards the viewer, then sinks back ------------

void FadeEffect::update() {
    const float t = frameTime;
    for (Block& block : blocks_) {
        fadeBrightness(block, t);
        if (block.fade <= 0) continue;
        // The rise at 8 cells a second lasts only while fade is above 0.5, about 1.8 cells for a
        // block that starts at 1.0.
        block.z += block.fade > 0.5f ? 8 * t : -16 * t;
    }
    dropBlocks(blocks_, [](const Block& b) { return b.fade <= 0; });
}

void FadeEffect::draw(BlockPainter& painter) const {
    painter.beginBatch();
    for (const Block& block : blocks_) painter.drawBlock(block, block.x, block.y, block.z);
    painter.endBatch();
}

bool FadeEffect::isDone() const {
    // The block added last decides. From a fade of 1.0 it passes 0.7 after about 0.14 s. The empty
    // test must come first, as back() needs a block.
    return blocks_.empty() || blocks_.back().fade < 0.7f;
}

// ---- Shrinking ------------------------------------------------------------------

void ShrinkEffect::update() {
    const float t = frameTime;
    // One scale serves the whole effect and falls as fast as the fades, from 1 to 0 in 1.25 s. The
    // limit at 0 keeps a late tick from turning the blocks inside out.
    scale_ = std::max(scale_ - 0.8f * t, 0.0f);
    for (Block& block : blocks_) block.fade -= 0.8f * t;
    dropBlocks(blocks_, [](const Block& b) { return b.fade < 0; });
}

void ShrinkEffect::draw(BlockPainter& painter) const {
    for (const Block& block : blocks_) {
        painter.pushMatrix();
        // Moving to the middle of the cell and drawing at -0.5 makes the block shrink about its
        // centre instead of a corner.
        painter.translate(block.x + 0.5f, block.y + 0.5f, block.z + 0.5f);
        painter.scale(scale_);
        drawCentred(painter, block);
        painter.popMatrix();
    }
}

bool ShrinkEffect::isDone() const {
    return blocks_.empty() || blocks_.back().fade < 0.8f;
}

// ---- Exploding: thrown up and spinning under gravity -----------------------------

void ExplodeEffect::addBlock(const Block& block, float x, float y, float z) {
    BlockEffect::addBlock(block, x, y, z);
    Block& thrown = blocks_.back();
    // The draws happen in the order written, and the first one sets vz, not vx. Changing the order
    // would change how a seeded game replays.
    int b = rand15(), c = rand15(), d = rand15();
    // A draw divided by 2048 lies from 0 to just under 16, so vx and vz range from -8 to just
    // under 8, while vy never starts downwards.
    thrown.vx = d / 2048.0f - 8;
    thrown.vy = c / 2048.0f;
    thrown.vz = b / 2048.0f - 8;
    int g = rand15(), h = rand15(), l = rand15();
    thrown.wx = l / 32768.0f * 450;
    thrown.wy = h / 32768.0f * 450;
    thrown.wz = g / 32768.0f * 450;
}

void ExplodeEffect::update() {
    const float t = frameTime;
    for (Block& block : blocks_) {
        // Gravity changes the speed before the position is moved, so this tick already uses the
        // new speed.
        block.vy -= t * options.gravity_constant;
        block.x += t * block.vx;
        block.y += t * block.vy;
        block.z += t * block.vz;
        block.rx += t * block.wx;
        block.ry += t * block.wy;
        block.rz += t * block.wz;
        fadeBrightness(block, t);
    }
    dropBlocks(blocks_, [](const Block& b) { return b.fade < 0; });
}

void ExplodeEffect::draw(BlockPainter& painter) const {
    for (const Block& block : blocks_) {
        painter.pushMatrix();
        painter.translate(block.x + 0.5f, block.y + 0.5f, block.z + 0.5f);
        painter.rotate(block.rx, 1, 0, 0);
        painter.rotate(block.ry, 0, 1, 0);
        painter.rotate(block.rz, 0, 0, 1);
        drawCentred(painter, block);
        painter.popMatrix();
    }
}

bool ExplodeEffect::isDone() const {
    return blocks_.empty() || blocks_.back().fade < 0.8f;
}

// ---- The effect list ------------------------------------------------------------

std::unique_ptr<BlockEffect> createBlockEffect() {
    // Integer division splits the range into near-equal thirds: 0 to 10922 gives 0, 10923 to 21845
    // gives 1, and the rest gives 2.
    switch (rand15() * 3 / kRand15Range) {
        case BlockEffect::kFade:
            return std::make_unique<FadeEffect>();
        case BlockEffect::kShrink:
            return std::make_unique<ShrinkEffect>();
        default:
            return std::make_unique<ExplodeEffect>();
    }
}

void updateEffects(BlockEffectList& effects) {
    for (auto it = effects.begin(); it != effects.end();) {
        if ((*it)->hasBlocks()) {
            (*it)->update();
            ++it;
        } else {
            // erase returns the following element, so the iterator is not advanced here as well.
            it = effects.erase(it);
        }
    }
}

void destroyEffects(BlockEffectList& effects) {
    effects.clear();
    logConsole("\nseffects free'd.");
}

}  // namespace mossbrick
