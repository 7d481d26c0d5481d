#pragma once
// What the game makes of a gamepad, apart from SDL: the left stick read as
// the d-pad, and held buttons repeating like a held key. Buttons are named
// as SDL's game-controller interface names them ("a", "dpleft", ...).
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"

namespace mossbrick {

// A held button acts at once, again after kRepeatDelayMs, then every
// kRepeatIntervalMs, like a key held on a keyboard.
constexpr ClockMs kRepeatDelayMs = 250;
constexpr ClockMs kRepeatIntervalMs = 80;

class PadRepeat {
  public:
    // A button went down at `now`; it repeats while held when `repeats`.
    void press(std::string_view button, bool repeats, ClockMs now);
    void release(std::string_view button);
    void releaseAll() { held_.clear(); }
    // The buttons whose repeat is due at `now`, each at most once a call.
    std::vector<std::string> due(ClockMs now);

  private:
    struct Held {
        std::string button;
        ClockMs next;
    };
    std::vector<Held> held_;
};

// One stick axis as two d-pad buttons: pushed past kStickPress it holds
// `negative` or `positive`, and lets go only once back inside kStickRelease,
// so a stick resting near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

class StickAxis {
  public:
    StickAxis(std::string negative, std::string positive)
        : negative_(std::move(negative)), positive_(std::move(positive)) {}
    struct Change {
        std::string button;
        bool pressed;
    };
    // The button changes that the axis value -32768..32767 causes.
    std::vector<Change> move(int value);

  private:
    std::string negative_, positive_;
    int held_ = 0;  // -1, 0 or +1
};

}  // namespace mossbrick
