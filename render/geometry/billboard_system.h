#pragma once
// The particles: camera-facing textured quads (points without blending) that
// fly out of deleted blocks and trail behind dropping tiles. The game core
// asks for them through the view; the view's tick advances them and the
// frame draws them at the end of the playfield, in playfield cells.
//
// The emitters and the motion are free of OpenGL (billboard_system.cpp);
// draw is the GL half (billboard_drawing.cpp).
#include <vector>

#include "game/presentation.h"

namespace mossbrick {

class BlurTexture;
struct Tile;

// One particle. Its alpha (color[3]) is also its life.
struct Particle {
    float color[4] = {1, 1, 1, 1};
    float delay = 0;      // seconds before it moves and shows
    float fade_rate = 0;  // alpha lost per second
    float gravity = 0;    // cells per second squared, downwards
    float velocity[3] = {};
    float position[3] = {};
    bool alive = true;  // cleared once the alpha drops below 0
};

class BillboardSystem {
  public:
    // No blur layer belongs to the current explosion.
    static constexpr int kNoLayer = -1;
    // Particles of one landing trail per column of the tile's matrix.
    static constexpr int kTrailPerColumn = 5;
    // Most particles one emit makes (the options dialog's limit); a larger
    // count from a stored options file is cut to it.
    static constexpr int kMaxBurst = 1000;

    // The explosions of emitter kind 0 start a layer on `blur`, which must
    // outlive this system.
    explicit BillboardSystem(BlurTexture& blur);
    // Deletes the particles; logs "\nbillboards free'd.".
    ~BillboardSystem();
    BillboardSystem(const BillboardSystem&) = delete;
    BillboardSystem& operator=(const BillboardSystem&) = delete;

    // The explosion emitter of `emitter_kind`: `count` particles (none for 0
    // or less, at most kMaxBurst) in the palette colour `colorIndex` at
    // `position`, starting after `delay` seconds (kinds 0 and 1; the cloud
    // starts at once).
    void emit(int count, int colorIndex, Point3 position, float delay);
    // The trail of a dropping tile: five particles above the top block of
    // each column of its matrix.
    void emitLanding(const Tile& tile);
    // Advances every particle by frameTime.
    void update();
    // Deletes the dead particles; when none is left, ends the explosion's
    // blur layer.
    void removeDead();
    // Draws the living particles in the current modelview (playfield cells),
    // as quads with `starTexture` or, without blending, as points. Adds 1 to
    // triangleCount per particle. Needs a current GL context.
    void draw(unsigned starTexture) const;

    // True while any particle is still alive (the end of a game waits).
    bool hasParticles() const;
    // The particles in the order they were made.
    const std::vector<Particle>& particles() const { return particles_; }
    // The blur layer of the explosion under way, or kNoLayer.
    int blurLayer() const { return blur_layer_; }

    // The explosion pattern of emit: 0 fountain with blur, 1 slow rise,
    // 2 (and any other value) small cloud. The game core picks it per event.
    int emitter_kind = 0;

  private:
    Particle& add(int colorIndex, float alpha, Point3 position);

    BlurTexture& blur_;
    std::vector<Particle> particles_;
    int blur_layer_ = kNoLayer;
};

}  // namespace mossbrick
