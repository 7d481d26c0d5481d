/*
 * Synthesises single notes and mixes them to stereo. Each instrument returns a mono buffer that
 * already holds its release or decay, with `gate`, `strike` or both shaping the level.
 * MixDesk::add then sums such buffers into four buses of equal length: left, right, hall send and
 * echo send. MixDesk::finish derives the echo from its send, feeds part of it to the hall, and
 * levels and trims the sum. It lengthens the buses and changes the hall send as it goes, so it
 * belongs after the last add, once per mix.
 */
#include "music_synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

// Correction of a naive saw at its step, so high notes do not alias.
double polyBlep(double t, double dt) {
    // `t` is the phase from 0 to 1 and `dt` its advance per sample. Subtracted from the saw 2t -
    // 1, the result rounds the step: right after the wrap it is -1, so -1 becomes 0; right before
    // the wrap it nears +1, so +1 becomes 0 too.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Attack, hold until `seconds`, then an exponential release.
double gate(double t, double attack, double seconds, double release) {
    // The rise goes on during the release, so a note shorter than its attack does not jump: with
    // attack 0.7 and seconds 0.35 it is let go at half level. Attack and release must be above
    // zero.
    const double rise = std::min(1.0, t / attack);
    return t < seconds ? rise : rise * std::exp(-(t - seconds) / release);
}

}  // namespace

Signal padNote(double hz, double seconds, double detuneCents, double brightness) {
    const double release = 1.1;
    // Four release times leave e^-4, about 2 % of the level, at the last sample; the fade in
    // MixDesk::add removes that rest.
    Signal s(samples(seconds + 4 * release));
    // 1200 cents make an octave, so 12 cents put the outer saws at about 0.993 and 1.007 times the
    // pitch.
    const double ratios[] = {std::pow(2.0, -detuneCents / 1200), 1.0,
                             std::pow(2.0, detuneCents / 1200)};
    // Unequal starting phases keep the three saws from stepping together at the onset.
    double phase[3] = {0.0, 0.31, 0.67};
    Biquad filter, filter2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Coefficients are renewed every 32 samples, about 1.5 ms, which is fine enough for so
        // slow a sweep. Sample 0 is included, so both filters are set before their first use. At
        // brightness 1 the first cutoff climbs from 980 to 1400 Hz.
        if (i % 32 == 0) {
            // The filter opens slowly as the chord swells.
            const double cutoff = (500 + 900 * brightness) * (0.7 + 0.3 * std::min(1.0, t / 1.5));
            filter.lowpass(cutoff, 0.8);
            filter2.lowpass(cutoff * 1.3, 0.6);
        }
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const double dt = hz * ratios[k] / kRate;
            phase[k] += dt;
            if (phase[k] >= 1) phase[k] -= 1;
            v += 2 * phase[k] - 1 - polyBlep(phase[k], dt);
        }
        s[i] = filter2.process(filter.process(static_cast<float>(v / 3))) *
               static_cast<float>(gate(t, 0.7, seconds, release));
    }
    return s;
}

Signal electricPianoNote(double hz, double seconds, double velocity) {
    // Two-operator FM: a modulator at the carrier's frequency whose depth
    // dies away gives the bell-then-mellow tone of a tine piano.
    const double release = 0.25;
    // The buffer stops at 4.25 s however long the note is held; `gate` still gets the full
    // `seconds`, so a very long note relies on `strike` to die away.
    Signal s(samples(std::min(seconds, 3.0) + 5 * release));
    // Velocity changes the tone as well as the level: the starting depth is 0.8 at velocity 0 and
    // 2.4 at velocity 1, and both settle towards 0.2.
    const double depth0 = 0.6 + 1.6 * velocity;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double depth = depth0 * std::exp(-t / 0.3) + 0.2;
        const double mod = depth * std::sin(2 * kPi * hz * t);
        // The seventh harmonic is left out once it would pass 0.45 of the sample rate, for notes
        // above roughly 1417 Hz, as it would come close to folding back.
        const double tine =
            hz * 7 < kRate * 0.45 ? 0.06 * std::sin(2 * kPi * hz * 7 * t) * std::exp(-t / 0.05) : 0;
        const double env = strike(t, 0.002, 1.4 + 200 / hz) * gate(t, 0.0001, seconds, release);
        s[i] = static_cast<float>((std::sin(2 * kPi * hz * t + mod) + tine) * env *
                                  (0.4 + 0.6 * velocity));
    }
    return s;
}

Signal malletNote(double hz, double velocity) {
    // A marimba-like bar: the fundamental, its strong fourth partial and a
    // faint tenth, each shorter than the one below.
    const double ratios[] = {1.0, 3.93, 9.7};
    const double amps[] = {1.0, 0.35, 0.08};
    const double decays[] = {0.55, 0.09, 0.025};
    // The partials are summed into this buffer one after another, so it has to start at zero.
    Signal s(samples(1.6), 0.0f);
    for (int p = 0; p < 3; ++p) {
        const double f = hz * ratios[p];
        // At 22050 Hz the highest partial drops out for notes above about 1023 Hz, while the
        // fundamental stays.
        if (f > kRate * 0.45) continue;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[i] += static_cast<float>(amps[p] * std::sin(2 * kPi * f * t)) *
                    strike(t, 0.001, decays[p]);
        }
    }
    for (float& v : s) v *= static_cast<float>(0.3 + 0.7 * velocity);
    return s;
}

Signal bassNote(double hz, double seconds, double velocity) {
    const double release = 0.07;
    Signal s(samples(seconds + 6 * release));
    Biquad tone;
    tone.lowpass(700, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = 2 * kPi * hz * t;
        const double body = std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w);
        const double env = gate(t, 0.006, seconds, release) * (0.65 + 0.35 * std::exp(-t / 0.25));
        // A touch of saturation so the bass carries on small speakers.
        s[i] =
            tone.process(static_cast<float>(std::tanh(1.4 * body) * env * (0.5 + 0.5 * velocity)));
    }
    return s;
}

Signal fluteNote(double hz, double seconds, double velocity, std::uint32_t seed) {
    // A soft ocarina: nearly a sine, a breath of noise at the start and a
    // vibrato that grows on long notes.
    const double release = 0.12;
    Signal s(samples(seconds + 5 * release));
    Noise noise(seed);
    Biquad breath;
    breath.bandpass(std::min(hz * 2, 8000.0), 4);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // No vibrato for the first 0.25 s, then it grows to its full +-0.5 % at 0.75 s; a 440 Hz
        // note sways by 2.2 Hz.
        const double vibrato =
            0.005 * std::min(1.0, std::max(0.0, t - 0.25) / 0.5) * std::sin(2 * kPi * 5.2 * t);
        // The phase is summed step by step because the pitch moves; sin(2 * pi * hz * t) with a
        // changing hz would swing further off pitch as t grows.
        phase += 2 * kPi * hz * (1 + vibrato) / kRate;
        const double tone =
            std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        const double puff = breath.process(noise.white()) * (0.25 * std::exp(-t / 0.08) + 0.04);
        const double env = gate(t, 0.05, seconds, release);
        s[i] = static_cast<float>((tone + puff) * env * (0.5 + 0.5 * velocity));
    }
    return s;
}

Signal kick(double velocity) {
    Signal s(samples(0.45));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 138 Hz towards 48 Hz with a 30 ms time constant, so the phase is
        // accumulated here as well.
        const double hz = 48 + 90 * std::exp(-t / 0.03);
        phase += 2 * kPi * hz / kRate;
        const double click = std::exp(-t / 0.002) * 0.3;
        s[i] = static_cast<float>((std::sin(phase) + click) * strike(t, 0.001, 0.16) * velocity);
    }
    return s;
}

Signal snare(double velocity, std::uint32_t seed) {
    Signal s(samples(0.35));
    Noise noise(seed);
    Biquad band, low;
    band.bandpass(2200, 0.8);
    // Despite its name, `low` is a highpass: it takes the lows out of the noise before the band
    // filter.
    low.highpass(400);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = std::sin(2 * kPi * 185 * t) * strike(t, 0.001, 0.04);
        const double rattle = band.process(low.process(noise.white())) * strike(t, 0.001, 0.09);
        s[i] = static_cast<float>((0.5 * body + 1.4 * rattle) * velocity);
    }
    return s;
}

Signal hat(double velocity, bool open, std::uint32_t seed) {
    // `open` picks both the length and the decay, 0.4 s with 0.12 or 0.08 s with 0.018; change
    // them together, or the ring is cut short.
    Signal s(samples(open ? 0.4 : 0.08));
    Noise noise(seed);
    Biquad high, band;
    high.highpass(6500);
    band.bandpass(9000, 1.2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = band.process(high.process(noise.white())) * strike(t, 0.0005, open ? 0.12 : 0.018) *
               static_cast<float>(velocity);
    }
    return s;
}

Signal shaker(double velocity, std::uint32_t seed) {
    Signal s(samples(0.09));
    Noise noise(seed);
    Biquad high;
    high.highpass(4500);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = high.process(noise.white()) * strike(t, 0.012, 0.025) * static_cast<float>(velocity);
    }
    return s;
}

// ---- Mixing desk -------------------------------------------------------------

void MixDesk::grow(std::size_t n) {
    // The four buses are resized only here and together, so the length of the left one speaks for
    // all. They never shrink, and new samples are silent.
    if (left_.size() >= n) return;
    left_.resize(n, 0.0f);
    right_.resize(n, 0.0f);
    hall_.resize(n, 0.0f);
    echo_.resize(n, 0.0f);
}

void MixDesk::add(const Signal& note, double atSeconds, float gain, float pan, float hallSend,
                  float echoSend) {
    // A start before zero is moved to zero, which shifts the note instead of cutting its
    // beginning.
    const std::size_t at = static_cast<std::size_t>(std::max(0, samples(atSeconds)));
    grow(at + note.size());
    // Pan -1 gives angle 0, all left; pan 0 gives 45 degrees, about 0.707 on each side; the
    // squares of both gains sum to gain squared.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;  // constant power
    const float l = static_cast<float>(std::cos(angle)) * gain,
                r = static_cast<float>(std::sin(angle)) * gain;
    // The instruments stop rendering while a note still rings faintly; the
    // last 20 ms fade, so no note ends in a click.
    const std::size_t fade = std::min<std::size_t>(note.size(), samples(0.02));
    for (std::size_t i = 0; i < note.size(); ++i) {
        // Counts down to 1, so at 441 fade samples the last one is scaled by 1/441. A note shorter
        // than 20 ms fades over its whole length.
        const std::size_t left = note.size() - i;
        const float v = left < fade ? note[i] * static_cast<float>(left) / fade : note[i];
        left_[at + i] += v * l;
        right_[at + i] += v * r;
        // The sends follow `gain` but not `pan`: hall and echo are fed in mono.
        hall_[at + i] += v * gain * hallSend;
        echo_[at + i] += v * gain * echoSend;
    }
}

namespace {

// A hall in the classic comb-and-all-pass form, one set per side with
// slightly longer lines on the right for width.
Stereo hall(const Signal& send, std::size_t length) {
    const int combs[] = {558, 594, 638, 678, 711, 745, 778, 808};
    const int allpasses[] = {278, 220, 170, 112};
    Stereo out{Signal(length, 0.0f), Signal(length, 0.0f)};
    for (int side = 0; side < 2; ++side) {
        const int spread = side * 12;
        std::vector<Comb> c;
        // The combs run side by side and are summed, the all-passes follow in series. Their
        // differing delays keep the repeats from piling up at the same moments.
        for (int n : combs) c.emplace_back(n + spread);
        std::vector<Allpass> a;
        for (int n : allpasses) a.emplace_back(n + spread);
        Signal& dst = side ? out.right : out.left;
        for (std::size_t i = 0; i < length; ++i) {
            // Past the end of the send the input is zero, and the lines go on ringing.
            const float x = i < send.size() ? send[i] * 0.015f : 0.0f;
            float sum = 0;
            for (Comb& k : c) sum += k.process(x, 0.86f, 0.25f);
            for (Allpass& k : a) sum = k.process(sum);
            dst[i] = sum;
        }
    }
    return out;
}

}  // namespace

Stereo MixDesk::finish(double echoSeconds, double peakDb) {
    const std::size_t length = left_.size() + samples(4.0);
    grow(length);
    // Ping-pong echo, darker at every repeat.
    const std::size_t d = samples(echoSeconds);
    Signal echoL(length, 0.0f), echoR(length, 0.0f);
    Biquad darkL, darkR;
    darkL.lowpass(3000);
    darkR.lowpass(3000);
    // An impulse at 0 comes back left at d with 1, right at 2d with 0.38 and left at 3d with about
    // 0.14, before the darkening. Reading d samples back needs both sides filled in the same loop.
    for (std::size_t i = d; i < length; ++i) {
        echoL[i] = darkL.process(echo_[i - d] + 0.38f * echoR[i - d]);
        echoR[i] = darkR.process(0.38f * echoL[i - d]);
    }
    // This has to come before the hall is computed, so that the echoes get reverb too.
    for (std::size_t i = 0; i < length; ++i) hall_[i] += 0.5f * (echoL[i] + echoR[i]);
    const Stereo wet = hall(hall_, length);
    Stereo out{left_, right_};
    Biquad cutL, cutR;
    cutL.highpass(35);
    cutR.highpass(35);
    for (std::size_t i = 0; i < length; ++i) {
        out.left[i] = cutL.process(out.left[i] + echoL[i] * 0.55f + wet.left[i]);
        out.right[i] = cutR.process(out.right[i] + echoR[i] * 0.55f + wet.right[i]);
    }
    // The tail ends where both sides have faded below -60 dB of the peak.
    const float peak = std::max(peakOf(out.left), peakOf(out.right));
    // In a silent mix the floor is 0 and nothing lies below it, so the full length stays.
    const float floor = static_cast<float>(peak * dbToGain(-60));
    std::size_t end = length;
    while (end > 0 && std::fabs(out.left[end - 1]) < floor && std::fabs(out.right[end - 1]) < floor)
        --end;
    out.left.resize(end);
    out.right.resize(end);
    // One gain for both sides keeps the stereo balance; a peak of 1.6 with a target of 0.8 gives
    // 0.5. Silence keeps gain 1, avoiding a division by zero.
    const float gain = peak > 0 ? static_cast<float>(dbToGain(peakDb) / peak) : 1.0f;
    for (Signal* side : {&out.left, &out.right}) {
        for (float& v : *side) v *= gain;
        fadeEnds(*side, 0.03, 0.8);
    }
    return out;
}

}  // namespace soundgen
