// The instruments and the mixing desk of the game's music: each instrument
// renders one note as a mono signal (its release included); the desk pans
// notes into a stereo mix with sends to a hall and an echo.
#pragma once

#include <cstdint>

#include "dsp.h"

namespace soundgen {

struct Stereo {
    Signal left, right;
};

// Notes: frequency in Hz, held for `seconds`, velocity 0..1.
Signal padNote(double hz, double seconds, double detuneCents, double brightness);
Signal electricPianoNote(double hz, double seconds, double velocity);
Signal malletNote(double hz, double velocity);
Signal bassNote(double hz, double seconds, double velocity);
Signal fluteNote(double hz, double seconds, double velocity, std::uint32_t seed);
Signal kick(double velocity);
Signal snare(double velocity, std::uint32_t seed);
Signal hat(double velocity, bool open, std::uint32_t seed);
Signal shaker(double velocity, std::uint32_t seed);

class MixDesk {
  public:
    // pan -1 (left) .. 1 (right); sends are the shares fed to the hall and
    // to the echo.
    void add(const Signal& note, double atSeconds, float gain, float pan, float hallSend,
             float echoSend = 0.0f);
    // The stereo result: hall and echo (`echoSeconds` apart, ping-pong)
    // mixed in, the very lows cut, levelled to `peakDb` and faded at both
    // ends; the tail lasts until the hall has died away.
    Stereo finish(double echoSeconds, double peakDb);

  private:
    void grow(std::size_t n);
    Signal left_, right_, hall_, echo_;
};

}  // namespace soundgen
