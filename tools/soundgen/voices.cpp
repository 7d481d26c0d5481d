#include "voices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effects.h"
#include "wav_io.h"

extern char** environ;

namespace soundgen {

const std::vector<Voice>& voices() {
    static const std::vector<Voice> list = {
        {"wav/gameover_voice1.wav", "Game over."},     {"wav/voice_well_done.wav", "Well done!"},
        {"wav/voice_impressive.wav", "Impressive!"},   {"wav/voice_excellent.wav", "Excellent!"},
        {"wav/voice_outstanding.wav", "Outstanding!"},
    };
    return list;
}

namespace {

// Cubic (Catmull-Rom) read between samples.
float at(const Signal& s, double pos) {
    const int i = static_cast<int>(pos);
    const float f = static_cast<float>(pos - i);
    auto get = [&](int k) { return (k >= 0 && k < static_cast<int>(s.size())) ? s[k] : 0.0f; };
    const float p0 = get(i - 1), p1 = get(i), p2 = get(i + 1), p3 = get(i + 2);
    return p1 + 0.5f * f *
                    (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
}

// Plays `s` (at `rate`) back at our rate, `step` source samples per output
// sample: below 1 the voice is slower and deeper, its formants with it.
Signal resample(const Signal& s, double step) {
    Signal out;
    for (double pos = 0; pos < s.size(); pos += step) out.push_back(at(s, pos));
    return out;
}

// Evens out the loudness of the syllables, as a broadcast voice is.
void compress(Signal& s, double thresholdDb, double ratio) {
    const double threshold = dbToGain(thresholdDb);
    const double attack = std::exp(-1.0 / (0.003 * kRate));
    const double release = std::exp(-1.0 / (0.08 * kRate));
    double env = 0;
    for (float& v : s) {
        const double level = std::fabs(v);
        env = level > env ? attack * env + (1 - attack) * level
                          : release * env + (1 - release) * level;
        if (env > threshold) v *= static_cast<float>(std::pow(env / threshold, 1.0 / ratio - 1.0));
    }
}

void trimSilence(Signal& s, double floorDb) {
    const float floor = static_cast<float>(peakOf(s) * dbToGain(floorDb));
    std::size_t start = 0;
    while (start < s.size() && std::fabs(s[start]) < floor) ++start;
    start = start > static_cast<std::size_t>(samples(0.01)) ? start - samples(0.01) : 0;
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(start));
    trimTail(s, floorDb);
}

}  // namespace

Signal shapeVoice(const Signal& raw, int rate) {
    // 8 % slower than spoken: about 1.4 semitones deeper, a larger speaker.
    Signal s = resample(raw, 0.92 * rate / kRate);
    Biquad rumble, chest, presence, buzz, air;
    rumble.highpass(80);
    chest.peaking(170, 0.9, 3.5);
    presence.peaking(2600, 1.2, 2.0);
    buzz.lowpass(5200, 0.6);  // the synthesiser's fizz above the voice
    air.peaking(3900, 2.0, -3.0);
    for (float& v : s)
        v = air.process(buzz.process(presence.process(chest.process(rumble.process(v)))));
    trimSilence(s, -50);
    // The synthesiser starts and stops its wave abruptly; faded, the words
    // begin and end without a click before the room is added.
    fadeEnds(s, 0.008, 0.03);
    scaleToPeakDb(s, -3);
    compress(s, -16, 3.0);
    // A short slap and a small hall: the voice of an arena, kept short so
    // the echoed combo calls stay clear.
    Signal wet = room(s, 0.55, 0.45, 0.45);
    Signal slap(samples(0.045), 0.0f);
    mixInto(slap, s, samples(0.045), 0.12f);
    mixInto(s, wet, 0, 0.28f);
    mixInto(s, slap, 0);
    finish(s, -1.5, 0.005, 0.06);
    return s;
}

std::optional<Signal> speak(const std::string& espeak, const std::string& words,
                            const std::string& scratchWav) {
    // American male on the Klatt voice source (breathier and less buzzy than
    // the default one), slow and a little low: announcer-like before our
    // shaping. Started directly, never through a shell.
    std::vector<std::string> args = {espeak, "-v", "en-us+klatt4", "-s",       "128", "-p", "42",
                                     "-g",   "1",  "-w",           scratchWav, words};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    int rate = 0;
    std::optional<Signal> raw = readWav(scratchWav, rate);
    std::remove(scratchWav.c_str());
    if (!raw || raw->empty() || rate <= 0) return {};
    return shapeVoice(*raw, rate);
}

}  // namespace soundgen
