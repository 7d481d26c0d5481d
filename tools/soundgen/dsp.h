// Small signal-processing kit of the sound generator: mono float signals
// at the game's rate, a seeded noise source, filters, envelopes and the
// finishing steps (peak level, fades) every generated sound goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;  // every sound and piece of music
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

inline int samples(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}
double midiToHz(double note);
double dbToGain(double db);

// Deterministic noise: the same seed gives the same sound on every build.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    std::uint32_t next();
    float white();    // -1..1
    float uniform();  // 0..1
  private:
    std::uint32_t state_;
};

// Second-order section with the usual audio-cookbook designs; the design
// may be changed between samples for sweeps.
class Biquad {
  public:
    void lowpass(double hz, double q = 0.7071);
    void highpass(double hz, double q = 0.7071);
    void bandpass(double hz, double q);
    void peaking(double hz, double q, double gainDb);
    float process(float x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// The two building blocks of the rooms and halls: a feedback comb with a
// one-pole low-pass in its loop (damping 0..1), and a diffusing all-pass.
class Comb {
  public:
    explicit Comb(std::size_t length);
    float process(float x, float feedback, float damp);

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float store_ = 0;
};

class Allpass {
  public:
    explicit Allpass(std::size_t length);
    float process(float x);

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
};

// Exponential decay envelope with a short linear attack, both in seconds.
float strike(double t, double attack, double decay);

// Adds `source` into `target` from sample `at` on, scaled by gain; the
// target grows when needed.
void mixInto(Signal& target, const Signal& source, int at, float gain = 1.0f);

// Small mono room for the effects and voices: a handful of early
// reflections and a short diffuse tail; returns the wet signal only, longer
// than the input by `tailSeconds`.
Signal room(const Signal& dry, double size, double damping, double tailSeconds);

// The signal with `mix` of its room added (and the room's tail appended).
void addRoom(Signal& s, double size, double damping, double tailSeconds, float mix);

float peakOf(const Signal& s);
void scaleToPeakDb(Signal& s, double peakDb);
// Linear fades of the given lengths at both ends, so a sound never clicks.
void fadeEnds(Signal& s, double inSeconds, double outSeconds);
// Drops the end once it stays below `floorDb` relative to the peak.
void trimTail(Signal& s, double floorDb);

}  // namespace soundgen
