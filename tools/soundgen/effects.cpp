#include "effects.h"

#include <cmath>

namespace soundgen {

void finish(Signal& s, double peakDb, double fadeInSeconds, double fadeOutSeconds) {
    trimTail(s, -66.0);
    fadeEnds(s, fadeInSeconds, fadeOutSeconds);
    scaleToPeakDb(s, peakDb);
}

namespace {

// A sine whose frequency glides exponentially from `from` to `to` Hz with
// time constant `glide` seconds; the envelope shapes it.
Signal glideTone(double seconds, double from, double to, double glide, double attack,
                 double decay) {
    Signal s(samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = to + (from - to) * std::exp(-t / glide);
        phase += 2 * kPi * hz / kRate;
        s[i] = static_cast<float>(std::sin(phase)) * strike(t, attack, decay);
    }
    fadeEnds(s, 0, 0.01);  // a tone cut off while it still rings would click
    return s;
}

// Filtered noise under an envelope.
Signal noiseBurst(double seconds, Biquad filter, double attack, double decay, std::uint32_t seed) {
    Noise noise(seed);
    Signal s(samples(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = filter.process(noise.white()) * strike(t, attack, decay);
    }
    fadeEnds(s, 0, 0.01);
    return s;
}

Biquad lowpassAt(double hz, double q = 0.7071) {
    Biquad f;
    f.lowpass(hz, q);
    return f;
}

Biquad bandpassAt(double hz, double q) {
    Biquad f;
    f.bandpass(hz, q);
    return f;
}

Biquad highpassAt(double hz) {
    Biquad f;
    f.highpass(hz);
    return f;
}

// A struck bell: inharmonic partials, the high ones dying first.
Signal bell(double hz, double seconds, double decay) {
    const double ratios[] = {1.0, 2.0, 2.76, 5.40, 8.93};
    const double amps[] = {1.0, 0.45, 0.35, 0.16, 0.08};
    Signal s(samples(seconds), 0.0f);
    for (int p = 0; p < 5; ++p) {
        const double f = hz * ratios[p];
        if (f > kRate * 0.45) continue;
        const double d = decay / (1.0 + 0.9 * p);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[i] += static_cast<float>(amps[p] * std::sin(2 * kPi * f * t)) * strike(t, 0.002, d);
        }
    }
    fadeEnds(s, 0, 0.03);
    return s;
}

// Stone meeting stone: a falling low body, the crack of the contact and a
// little grit; `weight` 0 (light) to 1 (heavy) sets pitch, length and debris.
Signal thud(double weight, std::uint32_t seed) {
    const double seconds = 0.35 + 0.55 * weight;
    const double low = 95 - 50 * weight;
    Signal s =
        glideTone(seconds, low * 2.1, low, 0.035 + 0.02 * weight, 0.002, 0.07 + 0.14 * weight);
    mixInto(s,
            noiseBurst(0.12, lowpassAt(1400 - 700 * weight), 0.0005, 0.010 + 0.008 * weight, seed),
            0, 0.9f);
    mixInto(s, noiseBurst(0.25, bandpassAt(2600, 1.4), 0.001, 0.025, seed + 1), 0, 0.18f);
    // Rumble under the heavier landings.
    mixInto(s, noiseBurst(seconds, lowpassAt(180), 0.01, 0.12 + 0.2 * weight, seed + 2), 0,
            static_cast<float>(1.6 * weight));
    // Pebbles settling after the blow.
    Noise pick(seed + 3);
    const int pebbles = static_cast<int>(2 + 12 * weight);
    for (int k = 0; k < pebbles; ++k) {
        const double at = 0.03 + pick.uniform() * (0.12 + 0.35 * weight);
        const float gain = 0.05f + 0.12f * pick.uniform();
        mixInto(s,
                noiseBurst(0.02, bandpassAt(1800 + 2500 * pick.uniform(), 2.0), 0.0003, 0.003,
                           seed + 10 + k),
                samples(at), gain);
    }
    addRoom(s, 0.25, 0.5, 0.25, 0.35f);
    return s;
}

}  // namespace

Signal makeRotateClick() {
    // Dry and short: a wooden tock with a bright tick on top.
    Signal s = glideTone(0.07, 2300, 1900, 0.01, 0.0005, 0.006);
    mixInto(s, glideTone(0.07, 820, 700, 0.02, 0.001, 0.014), 0, 0.6f);
    mixInto(s, noiseBurst(0.03, bandpassAt(4200, 1.2), 0.0002, 0.0025, 11), 0, 0.7f);
    finish(s, -4.0, 0.003, 0.01);
    return s;
}

Signal makeThud(double weight) {
    // Heavier landings are lower, longer and a little louder.
    Signal s = thud(weight, 21 + static_cast<std::uint32_t>(20 * weight));
    finish(s, -3.0 + 1.5 * weight, 0.003, 0.04 + 0.04 * weight);
    return s;
}

Signal makeRowSweep() {
    // Noise swept up through a resonant band, with a quick rising glitter
    // of tones riding on it.
    const double seconds = 0.75;
    Signal s(samples(seconds));
    Noise noise(51);
    Biquad band;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        band.bandpass(500 * std::pow(16.0, std::min(1.0, t / 0.45)), 3.0);
        const double env = std::min(1.0, t / 0.05) * std::exp(-std::max(0.0, t - 0.3) / 0.12);
        s[i] = band.process(noise.white()) * static_cast<float>(env);
    }
    const double notes[] = {84, 88, 91, 96, 100};  // C E G C E, climbing
    for (int k = 0; k < 5; ++k)
        mixInto(s, bell(midiToHz(notes[k]), 0.5, 0.25), samples(0.05 + 0.055 * k), 0.22f);
    addRoom(s, 0.5, 0.3, 0.4, 0.5f);
    finish(s, -2.0, 0.003, 0.05);
    return s;
}

Signal makeColourChime() {
    // A major triad of bells struck in quick succession.
    Signal s;
    const double notes[] = {88, 92, 95, 100};  // E G# B E
    for (int k = 0; k < 4; ++k)
        mixInto(s, bell(midiToHz(notes[k]), 1.1, 0.45), samples(0.04 * k), 0.4f);
    addRoom(s, 0.6, 0.3, 0.5, 0.55f);
    finish(s, -2.0, 0.003, 0.08);
    return s;
}

Signal makePointTick() {
    // Pure and tiny, so sixty in a row patter rather than grate: two soft
    // partials and no noise, gone after 30 ms.
    Signal s = glideTone(0.035, 2093, 2093, 1, 0.001, 0.005);
    mixInto(s, glideTone(0.035, 3136, 3136, 1, 0.001, 0.003), 0, 0.3f);
    Biquad soften = lowpassAt(5000);
    for (float& v : s) v = soften.process(v);
    finish(s, -6.0, 0.003, 0.01);
    return s;
}

Signal makeFlashbulb() {
    // The pop of the bulb, then its fizzle.
    Signal s = noiseBurst(0.4, highpassAt(1200), 0.0003, 0.006, 71);
    mixInto(s, glideTone(0.08, 300, 110, 0.01, 0.0005, 0.018), 0, 0.6f);
    mixInto(s, noiseBurst(0.4, bandpassAt(6500, 1.5), 0.005, 0.09, 72), 0, 0.22f);
    addRoom(s, 0.3, 0.4, 0.2, 0.3f);
    finish(s, -2.0, 0.003, 0.05);
    return s;
}

Signal makeBleep() {
    Signal s = glideTone(0.16, 880, 880, 1, 0.004, 0.06);
    mixInto(s, glideTone(0.16, 1760, 1760, 1, 0.004, 0.03), 0, 0.25f);
    finish(s, -3.0, 0.003, 0.02);
    return s;
}

Signal makeGameOverJingle() {
    // A short descending tune in G minor that sinks away on a sliding, wobbling last note.
    struct N {
        double at, note, seconds;
    };
    const N tune[] = {{0.00, 79, 0.15}, {0.17, 74, 0.15}, {0.34, 70, 0.15},
                      {0.51, 67, 0.28}, {0.85, 66, 0.22}, {1.09, 65, 0.22}};
    Signal s;
    auto voice = [](double hz, double seconds, double slideTo) {
        // A soft square-ish lead: odd harmonics falling off quickly.
        Signal v(samples(seconds + 0.15));
        double phase = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double slide = std::min(1.0, t / std::max(0.01, seconds));
            const double f = hz * std::pow(slideTo / hz, slide * slide) *
                             (1 + 0.012 * std::sin(2 * kPi * 6 * t) * slide);
            phase += 2 * kPi * f / kRate;
            const double wave =
                std::sin(phase) + std::sin(3 * phase) / 5 + std::sin(5 * phase) / 14;
            const double env =
                std::min(1.0, t / 0.006) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.04));
            v[i] = static_cast<float>(wave * env);
        }
        fadeEnds(v, 0, 0.01);
        return v;
    };
    for (const N& n : tune)
        mixInto(s, voice(midiToHz(n.note), n.seconds, midiToHz(n.note)), samples(n.at), 0.5f);
    mixInto(s, voice(midiToHz(62), 0.9, midiToHz(55)), samples(1.34), 0.55f);
    // A low G minor chord under the last note.
    for (double note : {43.0, 50.0, 55.0, 58.0})
        mixInto(s, glideTone(1.4, midiToHz(note), midiToHz(note), 1, 0.05, 0.45), samples(1.34),
                0.16f);
    Biquad warm = lowpassAt(4500);
    for (float& v : s) v = warm.process(v);
    addRoom(s, 0.55, 0.35, 0.6, 0.4f);
    finish(s, -1.5, 0.003, 0.15);
    return s;
}

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"wav/rotate.wav", makeRotateClick},
        {"wav/drop1.wav", [] { return makeThud(0.0); }},
        {"wav/drop2.wav", [] { return makeThud(0.5); }},
        {"wav/drop3.wav", [] { return makeThud(1.0); }},
        {"wav/row.wav", makeRowSweep},
        {"wav/colordel.wav", makeColourChime},
        {"wav/points.wav", makePointTick},
        {"wav/flashbulb.wav", makeFlashbulb},
        {"wav/bleep.wav", makeBleep},
        {"wav/game_over_pacman.wav", makeGameOverJingle},
    };
    return list;
}

}  // namespace soundgen
