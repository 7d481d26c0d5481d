/*
 * Turns each view request into one entry of a single list, which keeps the order across sounds,
 * particles, layers and texts. The overrides get a new entry from record() and fill in the fields
 * that apply; the queries filter the same list by kind. Parameters left unnamed, such as the loop
 * counts, are not stored, so a test cannot check them here.
 */
#include "tests/support/presentation_recorder.h"

namespace mossbrick::testing {

// The reference points into the vector, so fill it in before the next record() call: growth may
// move the entries. Fields left unset keep their defaults, such as slot -1 for a landing.
RecordedCall& PresentationRecorder::record(RecordedCall::Kind kind) {
    calls.emplace_back();
    calls.back().kind = kind;
    return calls.back();
}

void PresentationRecorder::playSound(int slot, float volume, int) {
    RecordedCall& call = record(RecordedCall::kPlay);
    call.slot = slot;
    call.volume = volume;
}

void PresentationRecorder::scheduleSound(int slot, float volume, float delaySeconds, int) {
    RecordedCall& call = record(RecordedCall::kSchedule);
    call.slot = slot;
    call.volume = volume;
    call.delay = delaySeconds;
}

void PresentationRecorder::echoSound(int slot, float volume, float intervalSeconds,
                                     float volumeStep, int, int) {
    RecordedCall& call = record(RecordedCall::kEcho);
    call.slot = slot;
    call.volume = volume;
    call.delay = intervalSeconds;
    call.step = volumeStep;
}

void PresentationRecorder::setEmitterKind(int kind) {
    record(RecordedCall::kEmitterKind).slot = kind;
}

void PresentationRecorder::emitExplosion(int count, int colorIndex, Point3 position,
                                         float delaySeconds) {
    RecordedCall& call = record(RecordedCall::kExplosion);
    call.slot = count;
    call.color = colorIndex;
    call.point = position;
    call.delay = delaySeconds;
}

void PresentationRecorder::emitLanding(const Tile&) {
    record(RecordedCall::kLanding);
}

int PresentationRecorder::addBlurLayer(const BlurLayer& layer) {
    RecordedCall& call = record(RecordedCall::kAddLayer);
    // Stores the index about to be returned, so a later kEndLayer entry with the same slot can be
    // matched to this one. The first layer gets 0, the second 1; neither endBlurLayer() nor
    // clear() lowers the counter.
    call.slot = layersAdded;
    call.layer = layer;
    return layersAdded++;
}

void PresentationRecorder::endBlurLayer(int index) {
    record(RecordedCall::kEndLayer).slot = index;
}

void PresentationRecorder::addFloatingText(float x, float y, float z, float vx, float vy,
                                           const std::string& text, float seconds, bool fade) {
    RecordedCall& call = record(RecordedCall::kText2D);
    // Flat texts use the same point field as 3D ones; only the kind tells them apart.
    call.point = {x, y, z};
    call.vx = vx;
    call.vy = vy;
    call.text = text;
    call.seconds = seconds;
    call.fade = fade;
}

void PresentationRecorder::addFloatingText3D(Point3 point, float vx, float vy,
                                             const std::string& text, float seconds, bool fade) {
    RecordedCall& call = record(RecordedCall::kText3D);
    call.point = point;
    call.vx = vx;
    call.vy = vy;
    call.text = text;
    call.seconds = seconds;
    call.fade = fade;
}

// Returns copies, so the result stays valid after clear() or further calls.
std::vector<RecordedCall> PresentationRecorder::of(RecordedCall::Kind kind) const {
    std::vector<RecordedCall> matching;
    for (const RecordedCall& call : calls) {
        if (call.kind == kind) matching.push_back(call);
    }
    return matching;
}

// Scheduled and echoed sounds have their own kinds and are left out.
std::vector<int> PresentationRecorder::playedSlots() const {
    std::vector<int> slots;
    for (const RecordedCall& call : of(RecordedCall::kPlay)) slots.push_back(call.slot);
    return slots;
}

// Walks the list itself because joining two of() results would lose the order between 2D and 3D
// texts.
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
