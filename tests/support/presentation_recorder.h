#pragma once
// Records every request the game core makes of its view, in order, so tests
// can check sounds, particles, blur layers and floating texts.
#include <string>
#include <vector>

#include "game/presentation.h"

namespace mossbrick::testing {

struct RecordedCall {
    enum Kind {
        kPlay,
        kSchedule,
        kEcho,
        kEmitterKind,
        kExplosion,
        kLanding,
        kAddLayer,
        kEndLayer,
        kText2D,
        kText3D
    };
    Kind kind = kPlay;
    int slot = -1;     // sound slot, emitter kind, layer index or particle count
    float volume = 0;  // sounds
    float delay = 0;   // scheduled sounds and particles (seconds); echo interval
    float step = 0;    // echo volume step
    int color = 0;     // explosion colour index
    Point3 point;      // explosion position or text point
    float vx = 0, vy = 0, seconds = 0;
    bool fade = false;
    std::string text;
    BlurLayer layer;
};

class PresentationRecorder : public Presentation {
  public:
    void playSound(int slot, float volume, int loops) override;
    void scheduleSound(int slot, float volume, float delaySeconds, int loops) override;
    void echoSound(int slot, float volume, float intervalSeconds, float volumeStep, int loops,
                   int repeats) override;
    void setEmitterKind(int kind) override;
    void emitExplosion(int count, int colorIndex, Point3 position, float delaySeconds) override;
    void emitLanding(const Tile& tile) override;
    bool hasParticles() const override { return particlesAlive; }
    int addBlurLayer(const BlurLayer& layer) override;
    void endBlurLayer(int index) override;
    void addFloatingText(float x, float y, float z, float vx, float vy, const std::string& text,
                         float seconds, bool fade) override;
    void addFloatingText3D(Point3 point, float vx, float vy, const std::string& text, float seconds,
                           bool fade) override;

    std::vector<RecordedCall> of(RecordedCall::Kind kind) const;
    int count(RecordedCall::Kind kind) const { return static_cast<int>(of(kind).size()); }
    // Slots of the sounds played at once, in order.
    std::vector<int> playedSlots() const;
    std::vector<std::string> texts() const;
    void clear() { calls.clear(); }

    std::vector<RecordedCall> calls;
    bool particlesAlive = false;
    int layersAdded = 0;

  private:
    RecordedCall& record(RecordedCall::Kind kind);
};

}  // namespace mossbrick::testing
