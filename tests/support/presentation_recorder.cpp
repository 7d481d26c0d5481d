#include "tests/support/presentation_recorder.h"

namespace mossbrick::testing {

void PresentationRecorder::playSound(int slot, float volume, int) {
    calls.push_back({.kind = RecordedCall::kPlay, .slot = slot, .volume = volume});
}

void PresentationRecorder::scheduleSound(int slot, float volume, float delaySeconds, int) {
    calls.push_back(
        {.kind = RecordedCall::kSchedule, .slot = slot, .volume = volume, .delay = delaySeconds});
}

void PresentationRecorder::echoSound(int slot, float volume, float intervalSeconds,
                                     float volumeStep, int, int) {
    calls.push_back({.kind = RecordedCall::kEcho,
                     .slot = slot,
                     .volume = volume,
                     .delay = intervalSeconds,
                     .step = volumeStep});
}

void PresentationRecorder::setEmitterKind(int kind) {
    calls.push_back({.kind = RecordedCall::kEmitterKind, .slot = kind});
}

void PresentationRecorder::emitExplosion(int count, int colorIndex, Point3 position,
                                         float delaySeconds) {
    calls.push_back({.kind = RecordedCall::kExplosion,
                     .slot = count,
                     .delay = delaySeconds,
                     .color = colorIndex,
                     .point = position});
}

void PresentationRecorder::emitLanding(const Tile&) {
    calls.push_back({.kind = RecordedCall::kLanding});
}

int PresentationRecorder::addBlurLayer(const BlurLayer& layer) {
    RecordedCall call{.kind = RecordedCall::kAddLayer, .slot = layersAdded};
    call.layer = layer;
    calls.push_back(call);
    return layersAdded++;
}

void PresentationRecorder::endBlurLayer(int index) {
    calls.push_back({.kind = RecordedCall::kEndLayer, .slot = index});
}

void PresentationRecorder::addFloatingText(float x, float y, float z, float vx, float vy,
                                           const std::string& text, float seconds, bool fade) {
    calls.push_back({.kind = RecordedCall::kText2D,
                     .point = {x, y, z},
                     .vx = vx,
                     .vy = vy,
                     .seconds = seconds,
                     .fade = fade,
                     .text = text});
}

void PresentationRecorder::addFloatingText3D(Point3 point, float vx, float vy,
                                             const std::string& text, float seconds, bool fade) {
    calls.push_back({.kind = RecordedCall::kText3D,
                     .point = point,
                     .vx = vx,
                     .vy = vy,
                     .seconds = seconds,
                     .fade = fade,
                     .text = text});
}

std::vector<RecordedCall> PresentationRecorder::of(RecordedCall::Kind kind) const {
    std::vector<RecordedCall> matching;
    for (const RecordedCall& call : calls) {
        if (call.kind == kind) matching.push_back(call);
    }
    return matching;
}

std::vector<int> PresentationRecorder::playedSlots() const {
    std::vector<int> slots;
    for (const RecordedCall& call : of(RecordedCall::kPlay)) slots.push_back(call.slot);
    return slots;
}

std::vector<std::string> PresentationRecorder::texts() const {
    std::vector<std::string> all;
    for (const RecordedCall& call : calls) {
        if (call.kind == RecordedCall::kText2D || call.kind == RecordedCall::kText3D) {
            all.push_back(call.text);
        }
    }
    return all;
}

}  // namespace mossbrick::testing
