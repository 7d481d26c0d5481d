/*
 * Keeps pending sounds as records that update() counts down and plays; one-off and echoed sounds
 * differ only in their starting values.
 */
#include "audio/sound_schedule.h"

#include <algorithm>

namespace mossbrick {

void SoundSchedule::schedule(int slot, float volume, float delaySeconds, int loops) {
    // With 0 repeats, the single play leaves -1 and the next update erases the record.
    records_.push_back({slot, volume, 0.0f, loops, 0, delaySeconds, delaySeconds, -1});
}

void SoundSchedule::echo(int slot, float volume, float intervalSeconds, float volumeStep, int loops,
                         int repeats) {
    // The negative timer makes the first play due at the next update; 2 repeats mean three plays,
    // unless the volume falls to 0 sooner.
    records_.push_back({slot, volume, volumeStep, loops, repeats, intervalSeconds, -1.0f, -1});
}

void SoundSchedule::update(float frameSeconds, const Player& play) {
    std::erase_if(records_, [](const ScheduledSound& s) { return s.volume <= 0 || s.repeats < 0; });
    for (ScheduledSound& s : records_) {
        if (s.timer <= 0) {
            s.channel = play(s.slot, s.volume, s.loops);
            s.volume -= s.volumeStep;
            --s.repeats;
            s.timer = s.interval;
        }
        s.timer -= frameSeconds;
    }
}

}  // namespace mossbrick
