/*
 * Creates short-lived particles, moves and fades them by frame time, and deletes them once faded.
 * emit and emitLanding append to one shared vector through add; update then marks faded particles
 * dead and removeDead erases them. An explosion of kind 0 also holds a blur layer, which ends only
 * when the whole vector is empty, landing trails included.
 */
#include "render/geometry/billboard_system.h"

#include <algorithm>

#include "common/frame_stats.h"
#include "common/log.h"
#include "common/random.h"
#include "game/tile.h"
#include "options/options.h"
#include "render/geometry/blur_texture.h"
#include "render/geometry/palette.h"

namespace mossbrick {

namespace {

// One draw of the decoration's generator as a fraction 0 <= u < 1 (never
// the game's rand15: particles must not change the game's tiles).
float u() {
    return static_cast<float>(effectsRand15()) / static_cast<float>(kRand15Range);
}

}  // namespace

BillboardSystem::BillboardSystem(BlurTexture& blur) : blur_(blur) {}

BillboardSystem::~BillboardSystem() {
    particles_.clear();
    logConsole("\nbillboards free'd.");
}

// The returned reference holds only until the next add, which may reallocate the vector.
Particle& BillboardSystem::add(int colorIndex, float alpha, Point3 position) {
    Particle& p = particles_.emplace_back();
    Rgba c = palette.colour(colorIndex, alpha);
    p.color[0] = c.r;
    p.color[1] = c.g;
    p.color[2] = c.b;
    p.color[3] = alpha;
    p.position[0] = position.x;
    p.position[1] = position.y;
    p.position[2] = position.z;
    return p;
}

// The random numbers are drawn in a fixed order per particle (replays of a
// seeded game depend on it).
void BillboardSystem::emit(int count, int colorIndex, Point3 position, float delay) {
    if (count <= 0) return;
    count = std::min(count, kMaxBurst);
    switch (emitter_kind) {
        case 0:
            // Bursts that overlap share one layer; a new one starts only after removeDead has
            // ended the last.
            if (blur_layer_ == kNoLayer) blur_layer_ = blur_.addLayer(untilEndedBlurLayer());
            for (int i = 0; i < count; ++i) {
                Particle& p = add(colorIndex, 1, position);
                // One u() per statement fixes the order of the draws as z, y, x; merging or
                // reordering them would change what a seed produces.
                p.velocity[2] = 5 * u();
                p.velocity[1] = (u() + 1) * 10;
                p.velocity[0] = 5 - 10 * u();
                p.gravity = options.gravity_constant;
                p.delay = delay;
                // From alpha 1 this gives 1 / 0.8 = 1.25 seconds of life after the delay.
                p.fade_rate = 0.8f;
            }
            break;
        case 1:
            for (int i = 0; i < count; ++i) {
                Particle& p = add(colorIndex, 1, position);
                p.velocity[0] = 0;
                p.velocity[2] = 0.5f * u();
                p.velocity[1] = 2 * u();
                p.gravity = 0;
                p.delay = delay;
                // Spreads the deaths over time: with count 4 the rates are 0.5, 0.625, 0.75 and
                // 0.875.
                p.fade_rate = 0.5f + 0.5f * static_cast<float>(i) / static_cast<float>(count);
            }
            break;
        default:
            for (int i = 0; i < count; ++i) {
                Particle& p = add(colorIndex, 1, position);
                p.velocity[2] = 0.5f * u() - 0.25f;
                p.velocity[1] = 0.5f * u() - 0.25f;
                p.velocity[0] = 0.5f * u() - 0.25f;
                p.gravity = 0;
                p.delay = 0;
                p.fade_rate = 0.6f * (1 + u());
            }
    }
}

void BillboardSystem::emitLanding(const Tile& tile) {
    for (int column = 0; column < tile.columns; ++column) {
        int top = tile.rows - 1;
        while (top >= 0 && tile.at(top, column).empty()) --top;
        // A column without blocks leaves no trail.
        if (top < 0) continue;
        const int colour = tile.at(top, column).color;
        for (int n = 0; n < kTrailPerColumn; ++n) {
            Point3 at;
            at.x = tile.x + static_cast<float>(column) + 0.2f + 0.4f * u();
            at.y = tile.y + static_cast<float>(top);
            at.z = 0;
            Particle& p = add(colour, 0.4f, at);
            p.velocity[0] = u() * 4 - 2;
            p.velocity[1] = u() * 2;
            p.velocity[2] = u() * 0.5f;
            p.gravity = 0;
            p.delay = 0;
            // Alpha 0.4 at a rate of 2 to 4 lasts only 0.1 to 0.2 seconds.
            p.fade_rate = 2 + 2 * u();
        }
    }
}

void BillboardSystem::update() {
    const float t = frameTime;
    for (Particle& p : particles_) {
        if (p.delay > 0) {
            // Time left over when the delay runs out is dropped; motion starts with the next
            // update.
            p.delay -= t;
            continue;
        }
        p.color[3] -= t * p.fade_rate;
        p.velocity[1] -= t * p.gravity;
        for (int i = 0; i < 3; ++i) p.position[i] += t * p.velocity[i];
        // Only a positive fade_rate gets a particle here; with 0 it would live forever and keep
        // hasParticles true.
        if (p.color[3] < 0) p.alive = false;
    }
}

void BillboardSystem::removeDead() {
    std::erase_if(particles_, [](const Particle& p) { return !p.alive; });
    if (particles_.empty() && blur_layer_ != kNoLayer) {
        // The index is forgotten right after, because the blur texture may drop the finished layer
        // and reuse its index.
        blur_.endLayer(blur_layer_);
        blur_layer_ = kNoLayer;
    }
}

bool BillboardSystem::hasParticles() const {
    // Tests alive rather than emptiness, since dead particles stay in the vector between update
    // and removeDead.
    return std::any_of(particles_.begin(), particles_.end(),
                       [](const Particle& p) { return p.alive; });
}

}  // namespace mossbrick
