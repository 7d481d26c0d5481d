// Stand-ins for the parts of the game view that are not built yet: the
// sound system, the particles (billboards), the motion-blur texture and the
// metaball object. They take the game's requests and record nothing, so the
// game runs silently and without those effects. Each logs its teardown line
// like the real object will.
#pragma once

#include "common/log.h"

namespace mossbrick {

class SoundSystemPlaceholder {
  public:
    ~SoundSystemPlaceholder() { logConsole("\nsound&music free'd."); }
    bool isOpen() const { return false; }
    void perPass() {}
    void soundEffectStep() {}
};

class BillboardSystemPlaceholder {
  public:
    ~BillboardSystemPlaceholder() { logConsole("\nbillboards free'd."); }
    bool hasParticles() const { return false; }
    void updateParticles() {}
    void removeDead() {}
    int emitter_kind = 0;
};

class BlurTexturePlaceholder {
  public:
    ~BlurTexturePlaceholder() { logConsole("\nblur-texture free'd."); }
    // Returns the new layer's index, as the real layer list will.
    int addLayer() { return layers_++; }
    void updateLayers() {}

  private:
    int layers_ = 0;
};

class MetaballsPlaceholder {};

}  // namespace mossbrick
