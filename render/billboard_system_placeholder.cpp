// PLACEHOLDER: particles that are never created. emit and emitLanding drop
// their requests, so nothing is drawn and the end of a game never waits for
// particles; the teardown line is the real system's. The particle system
// replaces this file.
#include "common/log.h"
#include "render/billboard_system.h"

namespace mossbrick {

BillboardSystem::BillboardSystem(BlurTexture&) {}

BillboardSystem::~BillboardSystem() {
    logConsole("\nbillboards free'd.");
}

void BillboardSystem::emit(int, int, Point3, float) {}
void BillboardSystem::emitLanding(const Tile&) {}
void BillboardSystem::update() {}
void BillboardSystem::removeDead() {}
void BillboardSystem::draw(unsigned) const {}

bool BillboardSystem::hasParticles() const {
    return false;
}

}  // namespace mossbrick
