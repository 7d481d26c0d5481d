// PLACEHOLDER: the silent sound system. It opens no mixer, loads nothing and
// plays nothing, so the game runs silently; it keeps the teardown line of
// the real system. The mixer-based implementation replaces this file.
#include "audio/sound_system.h"

#include "common/log.h"

namespace mossbrick {

SoundSystem::SoundSystem(const ResourceArchive*, LoadingProgress&) {}

SoundSystem::~SoundSystem() {
    logConsole("\nsound&music free'd.");
}

bool SoundSystem::isLoaded() const {
    return false;
}

void SoundSystem::playSound(int, float, int) {}
void SoundSystem::scheduleSound(int, float, float, int) {}
void SoundSystem::echoSound(int, float, float, float, int, int) {}
void SoundSystem::updateSounds() {}
void SoundSystem::updateMusic(Presentation&, const Playfield*) {}

}  // namespace mossbrick
