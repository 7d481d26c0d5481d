#pragma once
// The delayed and echoing sound effects: records that wait a time, play,
// and (for echoes) play again quieter every interval until their volume or
// their repeats run out. Kept apart from the mixer so the timing can be
// stepped and checked without an audio device.
#include <functional>
#include <vector>

namespace mossbrick {

struct ScheduledSound {
    int slot = 0;          // sound-effect slot played
    float volume = 0;      // of the next play, 1 = full
    float volumeStep = 0;  // taken off the volume after each play
    int loops = 0;         // extra repetitions the mixer adds to each play
    int repeats = 0;       // plays left minus one; dropped when negative
    float interval = 0;    // seconds between plays
    float timer = 0;       // seconds until the next play
    int channel = -1;      // mixer channel of the last play, -1 for none
};

class SoundSchedule {
  public:
    // Starts slot `slot` on a free channel at `volume` with `loops`; returns
    // the channel, or -1 when none was free.
    using Player = std::function<int(int slot, float volume, int loops)>;

    // One play after `delaySeconds`.
    void schedule(int slot, float volume, float delaySeconds, int loops);
    // A play at the next update and every `intervalSeconds` after it,
    // `volumeStep` quieter each time, at most repeats + 1 plays.
    void echo(int slot, float volume, float intervalSeconds, float volumeStep, int loops,
              int repeats);

    // One tick of `frameSeconds`: drops the records that are used up, plays
    // the ones that are due through `play` and counts the others down.
    // Records wait, unchanged, for as long as update is not called.
    void update(float frameSeconds, const Player& play);

    const std::vector<ScheduledSound>& pending() const { return records_; }

  private:
    std::vector<ScheduledSound> records_;  // in the order they were added
};

}  // namespace mossbrick
