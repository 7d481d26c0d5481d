/*
 * Generates and shapes mono float signals one sample at a time. Noise, filters, combs and
 * all-passes keep state between calls, so samples must be fed in order and each independent stream
 * needs its own object. Whole-signal helpers build on these: a room runs the dry signal through
 * combs and all-passes, mixing lengthens the target as needed, and trimming and level scaling both
 * start from the measured peak.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Equal temperament anchored at note 69 = 440 Hz; twelve notes up doubles it, so 81 gives 880.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Zero would map to itself forever, which is why the constructor replaces a zero seed with 1.
std::uint32_t Noise::next() {
    // xorshift32: fast, and identical on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Noise::uniform() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1.0 is
    // never returned.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

float Noise::white() {
    return uniform() * 2.0f - 1.0f;
}

// Dividing by a0 here spares process() that division. The delay state z1_ and z2_ is left alone,
// so a sweep can redesign the filter mid-signal without restarting it.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
    // The cap, 10804.5 Hz, stays below half the sample rate, keeping sin(w) and thus alpha
    // positive.
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::peaking(double hz, double q, double gainDb) {
    // Divided by 40, not 20, because a acts in both numerator and denominator: the gain at the
    // centre is a squared.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

Comb::Comb(std::size_t length) : line_(length, 0.0f) {}

float Comb::process(float x, float feedback, float damp) {
    const float out = line_[pos_];
    store_ = out * (1 - damp) + store_ * damp;
    line_[pos_] = x + store_ * feedback;
    if (++pos_ == line_.size()) pos_ = 0;
    return out;
}

Allpass::Allpass(std::size_t length) : line_(length, 0.0f) {}

float Allpass::process(float x) {
    const float delayed = line_[pos_];
    line_[pos_] = x + delayed * 0.5f;
    if (++pos_ == line_.size()) pos_ = 0;
    return delayed - x;
}

float Biquad::process(float x) {
    // Transposed direct form II.
    const double y = b0_ * x + z1_;
    // Must run before z2_ is overwritten, as it needs the previous sample's value.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

float strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    // A zero attack never reaches this division. The ramp meets the decay at 1, which falls to
    // about 0.37 after `decay` more seconds.
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

void mixInto(Signal& target, const Signal& source, int at, float gain) {
    // A negative start shifts the whole source to 0 rather than cutting off its beginning.
    if (at < 0) at = 0;
    if (target.size() < source.size() + at) target.resize(source.size() + at, 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
}

Signal room(const Signal& dry, double size, double damping, double tailSeconds) {
    // Comb and all-pass lengths (in samples at 22050 Hz) chosen mutually
    // prime, so the tail has no audible pitch.
    const int combLengths[] = {557, 593, 641, 683, 719, 757};
    const int allpassLengths[] = {277, 211, 149};
    const double scale = 0.5 + size;
    std::vector<Comb> combs;
    for (int n : combLengths) combs.emplace_back(static_cast<std::size_t>(n * scale));
    std::vector<Allpass> allpasses;
    for (int n : allpassLengths) allpasses.emplace_back(n);
    // Size 0.5 gives 0.83. Feedback must stay below 1 for the tail to die away, so size has to
    // stay under about 1.15.
    const float feedback = static_cast<float>(0.70 + 0.26 * size);
    const float damp = static_cast<float>(damping);

    Signal wet(dry.size() + samples(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i) {
        // Past the dry input the combs are fed silence and ring on alone.
        const float x = i < dry.size() ? dry[i] * 0.15f : 0.0f;
        float sum = 0;
        for (Comb& c : combs) sum += c.process(x, feedback, damp);
        for (Allpass& a : allpasses) sum = a.process(sum);
        wet[i] = sum;
    }
    return wet;
}

void addRoom(Signal& s, double size, double damping, double tailSeconds, float mix) {
    const Signal wet = room(s, size, damping, tailSeconds);
    mixInto(s, wet, 0, mix);
}

float peakOf(const Signal& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void scaleToPeakDb(Signal& s, double peakDb) {
    const float peak = peakOf(s);
    // Silence has no peak to scale and would divide by zero.
    if (peak <= 0) return;
    const float gain = static_cast<float>(dbToGain(peakDb) / peak);
    for (float& v : s) v *= gain;
}

void fadeEnds(Signal& s, double inSeconds, double outSeconds) {
    const int n = static_cast<int>(s.size());
    const int in = std::min(n, samples(inSeconds));
    const int out = std::min(n, samples(outSeconds));
    // A zero-length fade skips the loop, and with it the division.
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

void trimTail(Signal& s, double floorDb) {
    // At -66 dB the floor is about 0.0005 of the peak. For a silent signal it is 0, so nothing is
    // trimmed.
    const float floor = static_cast<float>(peakOf(s) * dbToGain(floorDb));
    std::size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < floor) --end;
    s.resize(end);
}

}  // namespace soundgen
