#pragma once
// The sound effects and the music: fifteen effects listed in
// "data/sounds.dat", played by slot at once, after a delay or as a fading
// echo, and the music files of "music/music.xml" played one after another.
// One exists, a member of the game view, created silent with it and started
// once the first frame is on the screen (SDL's audio initialised before
// that), destroyed with the view.
//
// Every call is made on the main thread. Until it is started, without the
// libraries or without an audio device, every call does nothing and the
// game runs silently.
#include <array>
#include <memory>
#include <string>

#include "audio/music_playlist.h"
#include "audio/sound_schedule.h"
#include "game/sound_cues.h"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace mossbrick {

class LoadingProgress;
class Playfield;
class Presentation;
class ResourceArchive;
struct SdlFunctions;

class SoundSystem {
  public:
    // Number of sound-effect slots of "data/sounds.dat" (game/sound_cues.h).
    static constexpr int kSlotCount = kSoundSlotCount;

    SoundSystem();
    // Opens the mixer through `sdl` (null: stays silent) and loads the
    // effects and the music list from `archive` (null: nothing to load),
    // reporting to `progress`. Only the first call does anything.
    void start(const SdlFunctions* sdl, const ResourceArchive* archive, LoadingProgress& progress);
    // Frees the music and the effects; logs "\nsound&music free'd.".
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // True once loading has finished; until then nothing plays and the
    // scheduled sounds are not advanced.
    bool isLoaded() const;

    // Plays the effect of `slot` (0..14) at once at `volume` (1 = full) with
    // `loops` extra repetitions. Nothing with sound effects off, before
    // loading has finished or for an empty slot.
    void playSound(int slot, float volume, int loops);
    // Plays the effect once after `delaySeconds`.
    void scheduleSound(int slot, float volume, float delaySeconds, int loops);
    // Plays the effect at the next tick and again every `intervalSeconds`,
    // `volumeStep` quieter each time, until the volume is no longer positive
    // or the `repeats` are used up.
    void echoSound(int slot, float volume, float intervalSeconds, float volumeStep, int loops,
                   int repeats);

    // One tick of the delayed and echoed sounds (by frameTime). The view
    // calls it only with sound effects on and loading finished; pending
    // sounds wait meanwhile.
    void updateSounds();
    // One tick of the music, in every main-loop pass: pauses and resumes with
    // the music option, follows the music volume and starts the next file
    // when one has ended, naming it as a floating text on `view` beside
    // `field` (null: no game yet).
    void updateMusic(Presentation& view, const Playfield* field);

    // For tests: the loaded effect of a slot (null when empty), the music
    // list and the records still waiting to play.
    const Mix_Chunk* chunk(int slot) const { return chunks[slot]; }
    const MusicPlaylist& playlist() const { return *musicList; }
    const SoundSchedule& schedule() const { return scheduled; }

  private:
    void openAudio();
    void load(const ResourceArchive* archive, LoadingProgress& progress);
    // Reads and decodes the next file of the list into music; false (with
    // the file skipped) when it cannot be read or decoded.
    bool loadNextMusic(Presentation& view, const Playfield* field);
    // Starts a chunk on the first free channel at the effect volume times
    // `volume`; the channel, or -1 (logged) when none was free.
    int startChunk(Mix_Chunk* chunk, float volume, int loops);

    const SdlFunctions* sdl_ = nullptr;  // set when started
    std::array<Mix_Chunk*, kSlotCount> chunks{};
    const ResourceArchive* archive_ = nullptr;
    // The whole file of the current music: the music is decoded from a
    // stream over these bytes while it plays, so they live as long as it.
    std::string musicData;
    _Mix_Music* music = nullptr;
    SDL_RWops* musicStream = nullptr;
    std::unique_ptr<MusicPlaylist> musicList;  // musicFiles and musicIndex
    float musicVolume = 0.5f;
    bool loaded = false;
    bool audioOpen = false;  // a mixer was opened at 22050 or at 11025 Hz
    SoundSchedule scheduled;
};

}  // namespace mossbrick
