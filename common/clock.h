#pragma once
// The game clock: milliseconds since program start, from a monotonic clock.
// The level clock, the status step, the background swap and the computer
// player's pacing all read it. Tests and the headless driver replace it.
#include <cstdint>
#include <functional>

namespace mossbrick {

using ClockMs = std::int64_t;

ClockMs clockMs();

// Replaces the clock source; an empty function restores the real clock.
void setClockSource(std::function<ClockMs()> source);

// Holds the clock at one value while it lives, then gives back whatever
// source was there before (the real clock, a ManualClock, another latch).
// A game tick runs under one, so every read of the clock in a tick sees the
// same value, the one a replay records.
class ClockLatch {
  public:
    explicit ClockLatch(ClockMs now);
    ~ClockLatch();
    ClockLatch(const ClockLatch&) = delete;
    ClockLatch& operator=(const ClockLatch&) = delete;

  private:
    std::function<ClockMs()> previous_;
};

// A clock that only moves when told to; handy for tests and replays.
class ManualClock {
  public:
    explicit ManualClock(ClockMs start = 0);
    ~ManualClock();  // restores the real clock
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(double milliseconds);
    void set(ClockMs now) { now_ = static_cast<double>(now); }
    ClockMs now() const { return static_cast<ClockMs>(now_); }

  private:
    double now_;
};

}  // namespace mossbrick
