#pragma once
// Drawing of tiles, single blocks, the playfield border and the mouse
// cursor cube in the block style chosen in the options (render/render_modes.h
// names the seven styles). Everything
// here sends OpenGL calls and needs a current context; the shapes
// themselves come from block_geometry.h.
#include <memory>
#include <vector>

#include "game/block_effects.h"
#include "render/geometry/render_modes.h"

namespace mossbrick {

struct Block;
struct GlContextObjects;
class Metaballs;
struct Tile;
class Playfield;

// The block style of the options record, kept inside the table of styles.
BlockStyle currentBlockStyle();

// The sphere of the round styles (single blocks, the round frame's
// corners), compiled into a list of one GL context and rebuilt when the
// slice count changes, so changing it shows at once.
class RoundSphereList {
  public:
    // Draws the sphere of radius 0.5 at the origin.
    void call(int slices);
    // Only while the list's context is current.
    void deleteList();

  private:
    unsigned name_ = 0;
    int builtFor_ = -1;
};

// The metaball object block style 6 draws tiles with (and tunes them by);
// null: one of the renderer's own. The object must outlive its use.
void setTileMetaballs(Metaballs* metaballs);

// Before a frame draws `tiles` with drawTile in the modelview in effect:
// the metaball style makes their surfaces at once on all cores, each at the
// grid its size on the screen asks for. forgetPreparedTiles after drawing.
void prepareTiles(const std::vector<std::unique_ptr<Tile>>& tiles);
void forgetPreparedTiles();

// Draws a tile at its displayed position, turned by its angleLag about the
// centre of its 3 x 3 matrix, with the display lists and the symbol atlas
// of `gl`. The caller pushes and pops the matrix.
void drawTile(const Tile& tile, GlContextObjects& gl);

// One block of `style` at (x, y, z): its lower-left-back corner for styles
// 0 to 3, its centre for the round styles. Styles 0 to 3 only emit vertices
// into a batch the caller has begun (lines for 0, quadrilaterals for 1 to
// 3); the round styles draw a sphere on their own. Colour index 0 draws
// nothing. Sets the block's colour unless the game is classic tetris or
// keepColour is set. The round styles' sphere is the list of `gl`.
void drawBlock(int style, const Block& block, float x, float y, float z, GlContextObjects& gl,
               bool keepColour = false);

// The white border around the playfield in the current style.
void drawFrame(const Playfield& field, GlContextObjects& gl);

// The 12 edges of the unit cube at (x, y, z) as 16 vertices of a line strip
// the caller has begun.
void drawCellOutline(float x, float y, float z);

// Draws the blocks of the block effects in the current style. Blocks keep
// their own colour and fade in every game style, so they visibly fade.
class GlBlockPainter final : public BlockPainter {
  public:
    explicit GlBlockPainter(GlContextObjects& gl) : gl_(gl) {}
    void beginBatch() override;
    void drawBlock(const Block& block, float x, float y, float z) override;
    void endBatch() override;
    void pushMatrix() override;
    void popMatrix() override;
    void translate(float x, float y, float z) override;
    void scale(float factor) override;
    void rotate(float degrees, float ax, float ay, float az) override;

  private:
    GlContextObjects& gl_;
    int style_ = 0;
    bool open_ = false;
};

}  // namespace mossbrick
