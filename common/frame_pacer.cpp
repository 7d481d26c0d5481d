/*
 * Turns what the loop knows at the start of a pass into a pace, a due time and a draw decision.
 * beginPass must come first in each pass, because the wait, the rate check and the frame time all
 * read what it stored. Times passed in must share one clock.
 */
#include "common/frame_pacer.h"

#include <algorithm>

namespace mossbrick {

FramePacer::Kind FramePacer::kindOf(Pace pace) {
    switch (pace) {
        case Pace::kSwapPaced:
        case Pace::kCapped:
            return kEveryFrame;
        case Pace::kSlow:
            return kSlowly;
        case Pace::kStill:
        case Pace::kHidden:
            break;
    }
    return kWaiting;
}

bool FramePacer::beginPass(double now, const PassState& state) {
    const Pace previous = pace_;
    if (!state.shown)
        pace_ = Pace::kHidden;
    else if (state.standingStill)
        pace_ = state.sceneMoves ? Pace::kSlow : Pace::kStill;
    else if (state.swapPaced && !swapIgnored_)
        pace_ = Pace::kSwapPaced;
    else
        pace_ = Pace::kCapped;

    // Keep a steady beat; a pass late by more than a whole interval starts
    // the beat anew instead of rushing to catch up.
    const auto beat = [&](double rate) {
        const double interval = 1.0 / rate;
        // At 60 a second with due_ at 1.000, a pass at 1.010 makes the next due at 1.0167, but one
        // at 1.020 makes it 1.0367.
        due_ = now - due_ > interval ? now + interval : due_ + interval;
    };
    switch (pace_) {
        case Pace::kSwapPaced:
            due_ = now;
            break;
        case Pace::kCapped:
            beat(kCappedRate);
            break;
        case Pace::kSlow:
            beat(kSlowRate);
            break;
        case Pace::kStill:
        case Pace::kHidden:
            due_ = now + kIdleWait;
            break;
    }
    passStart_ = now;
    draws_ = pace_ != Pace::kHidden &&
             (pace_ != Pace::kStill || state.changed || previous != Pace::kStill);

    const Kind kind = kindOf(pace_);
    // Swap-paced and capped passes share a kind, so moving between them returns false.
    if (kind == lastKind_) return false;
    leftKind_ = lastKind_;
    lastKind_ = kind;
    return true;
}

double FramePacer::secondsToWait(double now, bool changed) const {
    // An event during a still pass begun at 2.000 moves the due time from 2.100 to about 2.017.
    const double due = pace_ == Pace::kStill && changed ? passStart_ + 1.0 / kCappedRate : due_;
    return std::max(0.0, due - now);
}

void FramePacer::noteRate(int passes, double seconds) {
    if (pace_ == Pace::kSwapPaced && seconds > 0 && passes / seconds > kUnpacedRate)
        swapIgnored_ = true;
}

float FramePacer::frameTimeAfterChange(float current) {
    // Call this only after beginPass returned true: otherwise leftKind_ is an older kind and its
    // stored figure is overwritten.
    frameTimes_[leftKind_] = current;
    if (frameTimes_[lastKind_] > 0) return frameTimes_[lastKind_];
    // Not at this kind of pace before: its own rate.
    constexpr double kGuesses[kKinds] = {1.0 / kCappedRate, 1.0 / kSlowRate, kIdleWait};
    return static_cast<float>(kGuesses[lastKind_]);
}

}  // namespace mossbrick
