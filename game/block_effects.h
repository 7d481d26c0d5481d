#pragma once
// Deleted blocks do not vanish at once: copies of them are animated away by
// a block effect of one of three kinds. The playfield steps the effects and
// waits for the newest one (the effects gate); the renderer draws them
// through a BlockPainter, so this file knows nothing of OpenGL.
#include <memory>
#include <vector>

#include "game/block.h"

namespace mossbrick {

// The drawing calls a block effect needs; the renderer implements them with
// the current block style.
class BlockPainter {
  public:
    virtual ~BlockPainter() = default;
    virtual void beginBatch() = 0;
    virtual void drawBlock(const Block& block, float x, float y, float z) = 0;
    virtual void endBatch() = 0;
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;
    virtual void translate(float x, float y, float z) = 0;
    virtual void scale(float factor) = 0;
    virtual void rotate(float degrees, float ax, float ay, float az) = 0;
};

class BlockEffect {
  public:
    enum Kind { kFade = 0, kShrink = 1, kExplode = 2 };

    virtual ~BlockEffect();  // logs "\nsfade-blocks free'd."

    // Advances every block by one tick of frameTime and drops finished ones.
    virtual void update() = 0;
    virtual void draw(BlockPainter& painter) const = 0;
    // True when the effect no longer holds up the game.
    virtual bool isDone() const = 0;
    // Takes a copy of a deleted block and places it at (x, y, z) in cells.
    virtual void addBlock(const Block& block, float x, float y, float z);

    virtual Kind kind() const = 0;
    const std::vector<Block>& blocks() const { return blocks_; }
    bool hasBlocks() const { return !blocks_.empty(); }

  protected:
    // Brightness rule of the fading and exploding kinds.
    static void fadeBrightness(Block& block, float t);

    std::vector<Block> blocks_;
};

class FadeEffect final : public BlockEffect {
  public:
    void update() override;
    void draw(BlockPainter& painter) const override;
    bool isDone() const override;
    Kind kind() const override { return kFade; }
};

class ShrinkEffect final : public BlockEffect {
  public:
    void update() override;
    void draw(BlockPainter& painter) const override;
    bool isDone() const override;
    Kind kind() const override { return kShrink; }
    float scale() const { return scale_; }

  private:
    float scale_ = 1.0f;
};

class ExplodeEffect final : public BlockEffect {
  public:
    void update() override;
    void draw(BlockPainter& painter) const override;
    bool isDone() const override;
    void addBlock(const Block& block, float x, float y, float z) override;
    Kind kind() const override { return kExplode; }

  private:
    float unused_ = 0;  // kept for the record's shape; never read
};

using BlockEffectList = std::vector<std::unique_ptr<BlockEffect>>;

// A new effect of a random kind (one rand15 draw), without blocks.
std::unique_ptr<BlockEffect> createBlockEffect();
// Steps every effect that still holds blocks; an empty one is destroyed.
void updateEffects(BlockEffectList& effects);
// Destroys every effect and logs "\nseffects free'd.".
void destroyEffects(BlockEffectList& effects);

}  // namespace mossbrick
