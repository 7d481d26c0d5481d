/*
 * Passes each game request straight on to one of four objects held by reference, with its
 * arguments unchanged; nothing is queued or checked here, so no method may be called before those
 * objects are constructed.
 */
#include "app/view_presentation.h"

#include "audio/sound_system.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "render/gl/gl_font.h"

namespace mossbrick {

void ViewPresentation::playSound(int slot, float volume, int loops) {
    sound_.playSound(slot, volume, loops);
}
void ViewPresentation::scheduleSound(int slot, float volume, float delaySeconds, int loops) {
    sound_.scheduleSound(slot, volume, delaySeconds, loops);
}
// `loops` and `repeats` are neighbouring ints, so swapping them would still compile.
void ViewPresentation::echoSound(int slot, float volume, float intervalSeconds, float volumeStep,
                                 int loops, int repeats) {
    sound_.echoSound(slot, volume, intervalSeconds, volumeStep, loops, repeats);
}
// The kind stays set on the billboards until it is overwritten; emitExplosion passes none of its
// own.
void ViewPresentation::setEmitterKind(int kind) {
    billboards_.emitter_kind = kind;
}
void ViewPresentation::emitExplosion(int count, int colorIndex, Point3 position,
                                     float delaySeconds) {
    billboards_.emit(count, colorIndex, position, delaySeconds);
}
void ViewPresentation::emitLanding(const Tile& tile) {
    billboards_.emitLanding(tile);
}
bool ViewPresentation::hasParticles() const {
    return billboards_.hasParticles();
}
// The index is the blur texture's own, and endBlurLayer hands it back unchecked, so the caller
// must keep it as returned.
int ViewPresentation::addBlurLayer(const BlurLayer& layer) {
    return blur_.addLayer(layer);
}
void ViewPresentation::endBlurLayer(int index) {
    blur_.endLayer(index);
}

void ViewPresentation::addFloatingText(float x, float y, float z, float vx, float vy,
                                       const std::string& text, float seconds, bool fade) {
    font_.addFloatingText(x, y, z, vx, vy, text, seconds, fade);
}

// Here the position stays one Point3, where addFloatingText takes three separate floats.
void ViewPresentation::addFloatingText3D(Point3 point, float vx, float vy, const std::string& text,
                                         float seconds, bool fade) {
    font_.addFloatingText3D(point, vx, vy, text, seconds, fade);
}

}  // namespace mossbrick
