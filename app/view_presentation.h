// The game core's requests (Presentation) carried out on the objects of the
// game view: sounds by the sound system, particles by the billboards, blur
// layers by the blur, floating texts by the font.
#pragma once
#include <string>

#include "game/presentation.h"

namespace mossbrick {

class BillboardSystem;
class BlurTexture;
class GlFont;
class SoundSystem;

class ViewPresentation final : public Presentation {
  public:
    // Every object must outlive the presentation's use (it may be bound
    // before they are constructed, as the view's members are).
    ViewPresentation(SoundSystem& sound, BillboardSystem& billboards, BlurTexture& blur,
                     GlFont& font)
        : sound_(sound), billboards_(billboards), blur_(blur), font_(font) {}

    void playSound(int slot, float volume, int loops) override;
    void scheduleSound(int slot, float volume, float delaySeconds, int loops) override;
    void echoSound(int slot, float volume, float intervalSeconds, float volumeStep, int loops,
                   int repeats) override;
    void setEmitterKind(int kind) override;
    void emitExplosion(int count, int colorIndex, Point3 position, float delaySeconds) override;
    void emitLanding(const Tile& tile) override;
    bool hasParticles() const override;
    int addBlurLayer(const BlurLayer& layer) override;
    void endBlurLayer(int index) override;
    void addFloatingText(float x, float y, float z, float vx, float vy, const std::string& text,
                         float seconds, bool fade) override;
    void addFloatingText3D(Point3 point, float vx, float vy, const std::string& text, float seconds,
                           bool fade) override;

  private:
    SoundSystem& sound_;
    BillboardSystem& billboards_;
    BlurTexture& blur_;
    GlFont& font_;
};

}  // namespace mossbrick
