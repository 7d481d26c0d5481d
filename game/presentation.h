#pragma once
// What the game core asks of the view: sounds, particles, blur layers and
// floating texts. The game view implements it with the sound system, the
// billboard system, the blur texture and the font; tests use a recorder.
// Nothing here knows FLTK, OpenGL or SDL.
#include <string>

namespace mossbrick {

struct Tile;

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// One layer of the motion blur. A fade_rate or life of -1 means "not used":
// such a layer keeps its alpha and lasts until its life is set to 0.
struct BlurLayer {
    int kind = 0;
    float zoom_rate = 0;
    float spin_rate = 0;
    float color[4] = {1, 1, 1, 1};
    float delay = 0;
    float fade_rate = -1;
    float life = -1;
};

// The layer of a drop trail and of an explosion: the previous frame shown
// nearly opaque, zooming and turning, for as long as its owner keeps it
// (it ends when the drop lands or the explosion's last particle has gone).
inline BlurLayer untilEndedBlurLayer() {
    BlurLayer layer;
    layer.zoom_rate = 0.5f;
    layer.spin_rate = 30;
    layer.color[3] = 0.95f;
    return layer;
}

class Presentation {
  public:
    virtual ~Presentation() = default;

    // Sound slots 0..14 of the sound list (game/sound_cues.h), volume 0..1.
    virtual void playSound(int slot, float volume, int loops) = 0;
    virtual void scheduleSound(int slot, float volume, float delaySeconds, int loops) = 0;
    // Plays now and again every interval seconds, volumeStep quieter each time,
    // until the volume is no longer positive or the repeats are used up.
    virtual void echoSound(int slot, float volume, float intervalSeconds, float volumeStep,
                           int loops, int repeats) = 0;

    // Particles: emitter kind 0..2 picks the explosion pattern of emitExplosion.
    virtual void setEmitterKind(int kind) = 0;
    virtual void emitExplosion(int count, int colorIndex, Point3 position, float delaySeconds) = 0;
    virtual void emitLanding(const Tile& tile) = 0;
    // True while any particle is still alive (the end of a game waits for it).
    virtual bool hasParticles() const = 0;

    // Blur layers: addBlurLayer returns the new layer's index; endBlurLayer
    // sets that layer's life to 0 and ignores indices that name no layer.
    virtual int addBlurLayer(const BlurLayer& layer) = 0;
    virtual void endBlurLayer(int index) = 0;

    // Floating texts: at a window point (pixels, origin bottom left) or at a
    // point of the centred playfield, projected with the last frame's matrices.
    virtual void addFloatingText(float x, float y, float z, float vx, float vy,
                                 const std::string& text, float seconds, bool fade) = 0;
    virtual void addFloatingText3D(Point3 point, float vx, float vy, const std::string& text,
                                   float seconds, bool fade) = 0;
};

// A presentation that shows and plays nothing; the game runs silently with it.
class SilentPresentation : public Presentation {
  public:
    void playSound(int, float, int) override {}
    void scheduleSound(int, float, float, int) override {}
    void echoSound(int, float, float, float, int, int) override {}
    void setEmitterKind(int) override {}
    void emitExplosion(int, int, Point3, float) override {}
    void emitLanding(const Tile&) override {}
    bool hasParticles() const override { return false; }
    int addBlurLayer(const BlurLayer&) override { return layers_++; }
    void endBlurLayer(int) override {}
    void addFloatingText(float, float, float, float, float, const std::string&, float,
                         bool) override {}
    void addFloatingText3D(Point3, float, float, const std::string&, float, bool) override {}

  private:
    int layers_ = 0;
};

}  // namespace mossbrick
