// The sound system over SDL_mixer: the effects decoded once when the sound starts,
// the music decoded from memory while it plays.
#include "audio/sound_system.h"

#include <tinyxml2.h>

#include <string_view>

#include "archive/resource_archive.h"
#include "audio/sdl_functions.h"
#include "common/frame_stats.h"
#include "common/loading_progress.h"
#include "common/log.h"
#include "common/random.h"
#include "common/translation.h"
#include "game/playfield.h"
#include "game/presentation.h"
#include "options/options.h"

namespace mossbrick {
namespace {

// Caps how many effects can sound at once: while 25 are playing, a further one gets no channel and
// startChunk drops it.
constexpr int kMixChannels = 25;
constexpr int kLoadingSteps = 16;  // one per slot, one for the music list

// The cast drops the fraction: with a maximum of 128, a share of 0.5 gives 64 and 0.3 gives 38.
int mixerVolume(float share) {
    return static_cast<int>(share * MIX_MAX_VOLUME);
}

// The archive paths of the "music" elements under the first "musicfiles".
std::vector<std::string> musicFilesOf(const tinyxml2::XMLDocument& list) {
    std::vector<std::string> files;
    const tinyxml2::XMLElement* root = list.FirstChildElement("musicfiles");
    for (const tinyxml2::XMLElement* m = root ? root->FirstChildElement("music") : nullptr; m;
         m = m->NextSiblingElement("music")) {
        // Elements without a "file" attribute are skipped. A missing root gives an empty list, and
        // the document's order is kept.
        if (const char* file = m->Attribute("file")) files.emplace_back(file);
    }
    return files;
}

}  // namespace

// The empty list keeps musicList non-null from the beginning, because playlist() and updateMusic
// dereference it without a check.
SoundSystem::SoundSystem()
    : musicList(std::make_unique<MusicPlaylist>(std::vector<std::string>{}, effectsRand15)) {}

void SoundSystem::start(const SdlFunctions* sdl, const ResourceArchive* archive,
                        LoadingProgress& progress) {
    // A call with a null table leaves sdl_ null, so a later call can still start the sound.
    if (sdl_ || !sdl) return;
    sdl_ = sdl;
    archive_ = archive;
    openAudio();
    load(archive, progress);
}

void SoundSystem::openAudio() {
    // The formats are SDL's unsigned 16-bit and unsigned 8-bit codes.
    if (sdl_->OpenAudio(22050, AUDIO_U16LSB, 2, options.audio_buffer_size) < 0) {
        logConsole("Warning: Couldn't set 22050 Hz 16-bit audio\n- Reason:" +
                   std::string(sdl_->GetError()));
        // The fallback asks for half the rate, 8-bit mono and a fixed buffer of 512, ignoring the
        // buffer option.
        if (sdl_->OpenAudio(11025, AUDIO_U8, 1, 512) < 0) {
            logConsole("Warning: Couldn't set 11025 Hz 8-bit audio\n- Reason:" +
                       std::string(sdl_->GetError()));
            return;  // silent: every later mixer call fails quietly
        }
    }
    audioOpen = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have been opened with other values than those asked for, so the log reports
    // what the mixer says. The low byte of an SDL format code is its sample size in bits: 16 for
    // AUDIO_U16LSB, 8 for AUDIO_U8.
    if (sdl_->QuerySpec(&frequency, &format, &channels)) {
        logConsole("\nOpened audio at " + std::to_string(frequency) + " Hz; " +
                   std::to_string(format & 0xFF) + " bit; " + (channels > 1 ? "stereo" : "mono"));
    }
    const int allocated = sdl_->AllocateChannels(kMixChannels);
    if (allocated != kMixChannels)
        logConsole("\nwarning: problem allocating sound-channels, allocated channels:" +
                   std::to_string(allocated));
    // Makes the mixer match the initial musicVolume; updateMusic later calls the mixer only when
    // the option differs from that field.
    sdl_->VolumeMusic(mixerVolume(musicVolume));
}

void SoundSystem::load(const ResourceArchive* archive, LoadingProgress& progress) {
    progress.begin(trNoop("loading sounds and music..."));
    progress.setRange(0, kLoadingSteps);
    const auto list = archive ? archive->readListFile("data/sounds.dat", kSlotCount) : std::nullopt;
    if (list) {
        for (int i = 0; i < kSlotCount; ++i) {
            const std::string& entry = (*list)[i];
            // An empty entry leaves its slot null but still counts as a loading step.
            if (!entry.empty()) {
                const std::string path = "data/" + entry;
                logConsole("\nloading sound file: " + path);
                std::string bytes;
                // The final 1 makes the mixer close the stream itself. The effect is fully decoded
                // here, so `bytes` may go out of scope afterwards.
                if (archive->readFile(path, bytes))
                    chunks[i] = sdl_->LoadWAV_RW(
                        sdl_->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            }
            progress.step();
        }
    }

    tinyxml2::XMLDocument listDocument;
    if (!archive || !archive->loadXmlDocument("music/music.xml", listDocument)) {
        logConsole("\nno music found.");
    } else {
        musicList = std::make_unique<MusicPlaylist>(musicFilesOf(listDocument), effectsRand15);
        musicList->start(options.random_music_play);
    }
    progress.step();
    // Set even when no effect or music was found: it means loading is over, and playSound still
    // checks each slot for null.
    loaded = true;
    progress.finish(trNoop("finised loading sounds and music."));
}

SoundSystem::~SoundSystem() {
    if (sdl_) {
        // The music goes before its stream, since it reads from that stream and was loaded without
        // taking ownership of it. When the sound was never started there is nothing to free.
        if (music) sdl_->FreeMusic(music);
        for (Mix_Chunk*& c : chunks) {
            if (c) sdl_->FreeChunk(c);
            c = nullptr;
        }
        if (musicStream) sdl_->RWclose(musicStream);
    }
    logConsole("\nsound&music free'd.");
}

bool SoundSystem::isLoaded() const {
    return loaded;
}

int SoundSystem::startChunk(Mix_Chunk* chunk, float volume, int loops) {
    // Channel -1 asks the mixer to choose a free channel.
    const int channel = sdl_->PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        logConsole("\nnot enough audio-channels:" + std::to_string(channel));
        return channel;
    }
    // A channel keeps its volume from the previous effect, so it is set for each play, once the
    // channel is known. With an option of 0.5 and a volume of 0.5, the mixer gets 32 of 128.
    sdl_->Volume(channel, mixerVolume(options.sound_fx_volume * volume));
    return channel;
}

void SoundSystem::playSound(int slot, float volume, int loops) {
    // The range test must stay ahead of the chunks[slot] lookup.
    if (!options.play_sound_fx || !loaded || slot < 0 || slot >= kSlotCount || !chunks[slot])
        return;
    startChunk(chunks[slot], volume, loops);
}

void SoundSystem::scheduleSound(int slot, float volume, float delaySeconds, int loops) {
    // Neither the slot nor the option is checked here; updateSounds checks the slot when the sound
    // falls due.
    scheduled.schedule(slot, volume, delaySeconds, loops);
}

void SoundSystem::echoSound(int slot, float volume, float intervalSeconds, float volumeStep,
                            int loops, int repeats) {
    scheduled.echo(slot, volume, intervalSeconds, volumeStep, loops, repeats);
}

void SoundSystem::updateSounds() {
    scheduled.update(frameTime, [this](int slot, float volume, int loops) {
        // An empty slot plays nothing and says nothing, as at once.
        if (slot < 0 || slot >= kSlotCount || !chunks[slot]) return -1;
        return startChunk(chunks[slot], volume, loops);
    });
}

// Tries one file per call. The caller must have freed the old music first, because reading the new
// file overwrites the bytes that music was decoded from.
bool SoundSystem::loadNextMusic(Presentation& view, const Playfield* field) {
    const std::string file = musicList->next(options.random_music_play);
    bool ok = archive_ && archive_->readFile(file, musicData);
    if (ok) {
        // The mixer was told not to close the stream (the 0 below), so the previous one is closed
        // here, or in the destructor for the last.
        if (musicStream) sdl_->RWclose(musicStream);
        musicStream = sdl_->RWFromConstMem(musicData.data(), static_cast<int>(musicData.size()));
        music = sdl_->LoadMUS_RW(musicStream, 0);
        if (!music) {
            logError("Warning: Couldn't load music: " + std::string(sdl_->GetError()) + "\n");
            ok = false;
        }
    }
    // The list is told of success and failure alike; when it reports that no file could be played,
    // updateMusic stops trying through givenUp().
    if (musicList->loaded(ok, options.random_music_play))
        logConsole("\nmusic off: none of the " + std::to_string(musicList->files().size()) +
                   " music files could be played.");
    if (ok && field) {
        // Integer arithmetic: a 9 x 18 field puts the text at x = 9, y = -18 / 2 - 2 = -11.
        view.addFloatingText3D(
            {static_cast<float>(field->width), static_cast<float>(-field->height / 2 - 2), 0}, -80,
            0, file, 60, true);
    }
    return ok;
}

void SoundSystem::updateMusic(Presentation& view, const Playfield* field) {
    if (!sdl_) return;  // not started
    if (!options.music) {
        // The mixer also counts paused music as playing, so the second test keeps the pause from
        // being repeated on every pass.
        if (music && sdl_->PlayingMusic() && !sdl_->PausedMusic()) sdl_->PauseMusic();
        return;
    }
    if (sdl_->PausedMusic()) sdl_->ResumeMusic();
    if (options.music_volume != musicVolume) {
        musicVolume = options.music_volume;
        sdl_->VolumeMusic(mixerVolume(musicVolume));
    }
    // Without a device no music could decode: the list is not tried, so a
    // silent game logs no music warnings either.
    if (!audioOpen || sdl_->PlayingMusic() || musicList->empty() || musicList->givenUp()) return;
    if (music) {
        sdl_->FreeMusic(music);
        music = nullptr;
    }
    // With 0 loops the file plays once; when it ends PlayingMusic() turns false and a later pass
    // moves on. After a failed load nothing plays, and the next pass tries again.
    if (loadNextMusic(view, field)) sdl_->PlayMusic(music, 0);
}

}  // namespace mossbrick
