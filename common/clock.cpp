/*
 * Serves clock reads from one replaceable function, or from the steady clock while that is empty.
 */
#include "common/clock.h"

#include <chrono>

namespace mossbrick {
namespace {
const auto programStart = std::chrono::steady_clock::now();
std::function<ClockMs()> clockSource;
}  // namespace

ClockMs clockMs() {
    if (clockSource) return clockSource();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 programStart)
        .count();
}

void setClockSource(std::function<ClockMs()> source) {
    clockSource = std::move(source);
}

// Takes the source over, so nested latches must end in reverse order.
ClockLatch::ClockLatch(ClockMs now) : previous_(std::move(clockSource)) {
    clockSource = [now] { return now; };
}

ClockLatch::~ClockLatch() {
    clockSource = std::move(previous_);
}

ManualClock::ManualClock(ClockMs start) : now_(static_cast<double>(start)) {
    setClockSource([this] { return now(); });
}

// Clears the source whatever it was before. Latches made over this clock must end first: they hold
// a function that points to it.
ManualClock::~ManualClock() {
    setClockSource({});
}

void ManualClock::advance(double milliseconds) {
    now_ += milliseconds;
}

}  // namespace mossbrick
