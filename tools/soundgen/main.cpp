// Makes every sound and piece of music of the game's data archive:
//   mossbrick_soundgen <output folder> <espeak-ng program>
// The folder receives data/wav/... (the effects and voices of the sound
// list) and music/ (the pieces and music/music.xml listing them). Exit
// status 1 when a sound cannot be made or written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "music.h"
#include "ogg_writer.h"
#include "voices.h"
#include "wav_io.h"

namespace {

// Vorbis quality for the music: about 45 kbit/s at 22050 Hz stereo, which
// keeps both pieces near a megabyte together.
constexpr float kMusicQuality = 0.25f;

bool writeMusicList(const std::filesystem::path& out) {
    std::ofstream xml(out / "music/music.xml");
    xml << "<?xml version=\"1.0\"?>\n<musicfiles>\n";
    for (const soundgen::Piece& p : soundgen::pieces())
        xml << "  <music file=\"" << p.file << "\" title=\"" << p.title << "\"/>\n";
    xml << "</musicfiles>\n";
    return static_cast<bool>(xml);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <espeak-ng program>\n", argv[0]);
        return 2;
    }
    using namespace soundgen;
    const std::filesystem::path out = argv[1];
    const std::string espeak = argv[2];
    std::error_code error;
    std::filesystem::create_directories(out / "data/wav", error);
    std::filesystem::create_directories(out / "music", error);

    // The music takes longest: each piece renders on a thread of its own
    // while the effects and voices are made here.
    std::vector<int> musicOk(pieces().size(), 0);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < pieces().size(); ++i) {
        workers.emplace_back([&, i] {
            const Piece& p = pieces()[i];
            musicOk[i] = writeOgg((out / p.file).string(), p.render(), kMusicQuality);
        });
    }

    bool ok = true;
    for (const Effect& e : effects()) {
        if (!writeWav((out / "data" / e.file).string(), e.make())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", e.file.c_str());
            ok = false;
        }
    }
    for (const Voice& v : voices()) {
        const std::string scratch = (out / "data" / (v.file + ".speech.wav")).string();
        const std::optional<Signal> speech = speak(espeak, v.words, scratch);
        if (!speech || !writeWav((out / "data" / v.file).string(), *speech)) {
            std::fprintf(stderr, "soundgen: cannot make the voice %s with %s\n", v.file.c_str(),
                         espeak.c_str());
            ok = false;
        }
    }
    for (std::thread& w : workers) w.join();
    for (std::size_t i = 0; i < pieces().size(); ++i) {
        if (!musicOk[i]) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", pieces()[i].file.c_str());
            ok = false;
        }
    }
    if (!writeMusicList(out)) ok = false;
    return ok ? 0 : 1;
}
