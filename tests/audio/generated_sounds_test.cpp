// The sounds and music our generator makes, measured as they leave it:
// every slot of the sound list decodes at the game's rate, lies within the
// length its cue allows, peaks at or below -1 dBFS, is not silent, and
// starts and ends near zero so it never clicks; the music list names at
// least two pieces of 60 to 120 seconds that fade in from and out to
// silence, and all of it fits the archive's budget.
#include <gtest/gtest.h>

#include <SDL.h>
#include <tinyxml2.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSounds = MOSSBRICK_SOUNDS_DIR;
const double kMinusOneDb = 32768.0 * std::pow(10.0, -1.0 / 20.0);

struct Decoded {
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    double seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

Decoded decodeWav(const std::filesystem::path& file) {
    Decoded d;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return d;
    if (spec.format == AUDIO_S16LSB) {
        d.rate = spec.freq;
        d.channels = spec.channels;
        d.samples.assign(reinterpret_cast<std::int16_t*>(buffer),
                         reinterpret_cast<std::int16_t*>(buffer) + bytes / 2);
    }
    SDL_FreeWAV(buffer);
    return d;
}

Decoded decodeOgg(const std::filesystem::path& file) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = info->rate;
    d.channels = info->channels;
    char buffer[8192];
    int section = 0;
    long n;
    while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
        d.samples.insert(d.samples.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    if (n < 0) d.samples.clear();
    return d;
}

int peakOf(const Decoded& d, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, d.samples.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(d.samples[i])));
    return peak;
}

// The loudest sample within the first and within the last `seconds`.
int edgePeak(const Decoded& d, double seconds) {
    const std::size_t n = static_cast<std::size_t>(seconds * d.rate) * d.channels;
    return std::max(peakOf(d, 0, n),
                    peakOf(d, d.samples.size() - std::min(n, d.samples.size()), d.samples.size()));
}

std::vector<std::string> soundList() {
    std::ifstream list(MOSSBRICK_SOUND_LIST);
    std::vector<std::string> entries;
    for (std::string line; std::getline(list, line);) entries.push_back(line);
    return entries;
}

TEST(GeneratedSounds, EverySlotIsShortCleanAndLevelled) {
    // Longest length each cue allows: a click or a tick must be over before
    // the next one (the score ticks every 0.05 s), a landing before the
    // next tile lands, a voice before the combo text has faded.
    const std::map<std::string, std::pair<double, double>> lengths = {
        {"wav/rotate.wav", {0.02, 0.1}},
        {"wav/drop1.wav", {0.15, 0.8}},
        {"wav/drop2.wav", {0.2, 1.0}},
        {"wav/drop3.wav", {0.3, 1.5}},
        {"wav/row.wav", {0.3, 1.5}},
        {"wav/colordel.wav", {0.4, 2.0}},
        {"wav/points.wav", {0.01, 0.05}},
        {"wav/flashbulb.wav", {0.1, 0.8}},
        {"wav/bleep.wav", {0.05, 0.5}},
        {"wav/game_over_pacman.wav", {1.0, 4.0}},
        {"wav/gameover_voice1.wav", {0.5, 2.5}},
        {"wav/voice_well_done.wav", {0.5, 2.5}},
        {"wav/voice_impressive.wav", {0.5, 2.5}},
        {"wav/voice_excellent.wav", {0.5, 2.5}},
        {"wav/voice_outstanding.wav", {0.5, 2.5}},
    };
    const std::vector<std::string> list = soundList();
    ASSERT_EQ(list.size(), 15u);
    for (const std::string& entry : list) {
        SCOPED_TRACE(entry);
        ASSERT_EQ(lengths.count(entry), 1u);
        const Decoded d = decodeWav(kSounds / "data" / entry);
        ASSERT_FALSE(d.samples.empty()) << SDL_GetError();
        EXPECT_EQ(d.rate, 22050);
        EXPECT_GE(d.seconds(), lengths.at(entry).first);
        EXPECT_LE(d.seconds(), lengths.at(entry).second);
        const int peak = peakOf(d, 0, d.samples.size());
        EXPECT_LE(peak, kMinusOneDb);
        EXPECT_GE(peak, kMinusOneDb / 4) << "quieter than -13 dBFS";
        // Faded in and out over a few milliseconds: the outermost samples
        // below -40 dBFS, the outer quarter millisecond below -20 dBFS.
        EXPECT_LE(edgePeak(d, 1.0 / 22050), 328);
        EXPECT_LE(edgePeak(d, 0.00025), 3277);
    }
}

std::vector<std::string> musicFiles() {
    tinyxml2::XMLDocument xml;
    std::vector<std::string> files;
    if (xml.LoadFile((kSounds / "music/music.xml").c_str()) != tinyxml2::XML_SUCCESS) return files;
    const auto* list = xml.FirstChildElement("musicfiles");
    for (auto* m = list ? list->FirstChildElement("music") : nullptr; m;
         m = m->NextSiblingElement("music"))
        if (const char* file = m->Attribute("file")) files.push_back(file);
    return files;
}

TEST(GeneratedSounds, MusicListNamesPiecesThatJoinInSilence) {
    const std::vector<std::string> files = musicFiles();
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Decoded d = decodeOgg(kSounds / file);
        ASSERT_FALSE(d.samples.empty());
        EXPECT_EQ(d.rate, 22050);
        EXPECT_EQ(d.channels, 2);
        EXPECT_GE(d.seconds(), 60.0);
        EXPECT_LE(d.seconds(), 120.0);
        const int peak = peakOf(d, 0, d.samples.size());
        EXPECT_LE(peak, kMinusOneDb);
        EXPECT_GE(peak, kMinusOneDb / 2);
        // A piece begins from silence and dies away into it, so the next
        // one can follow without a click: -40 dBFS at the very edges.
        EXPECT_LE(edgePeak(d, 0.002), 328);
    }
}

TEST(GeneratedSounds, AllAudioFitsInThreeMegabytes) {
    std::uintmax_t bytes = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(kSounds))
        if (f.is_regular_file()) bytes += f.file_size();
    EXPECT_GT(bytes, 100000u);
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}

}  // namespace
