/*
 * Decides for each pass when the next one is due. beginPass picks the pace and moves the deadline,
 * and secondsToWait compares that deadline with a later time. noteRate can rule out swap pacing
 * for the passes that follow.
 */
#include "common/frame_pacer.h"

#include <algorithm>

namespace mossbrick {

bool FramePacer::beginPass(double now, bool windowShown, bool swapPaced) {
    const Pace previous = pace_;
    if (!windowShown)
        pace_ = Pace::kHidden;
    else if (swapPaced && !swapIgnored_)
        pace_ = Pace::kSwapPaced;
    else
        pace_ = Pace::kCapped;

    switch (pace_) {
        case Pace::kSwapPaced:
            due_ = now;
            break;
        case Pace::kCapped: {
            // The interval is about 8.3 ms: after a pass 2 ms late the next is due in 6.3 ms,
            // after one 20 ms late in the full 8.3 ms.
            const double interval = 1.0 / kCappedRate;
            // Keep a steady beat; a pass late by more than a whole interval
            // starts the beat anew instead of rushing to catch up.
            due_ = now - due_ > interval ? now + interval : due_ + interval;
            break;
        }
        case Pace::kHidden:
            due_ = now + kHiddenWait;
            break;
    }
    return (previous == Pace::kHidden) != (pace_ == Pace::kHidden);
}

double FramePacer::secondsToWait(double now) const {
    return std::max(0.0, due_ - now);
}

void FramePacer::noteRate(int passes, double seconds) {
    if (pace_ == Pace::kSwapPaced && seconds > 0 && passes / seconds > kUnpacedRate)
        swapIgnored_ = true;
}

// Call this after beginPass has changed the pace, because pace_ must already name the new state
// while current still belongs to the old one.
float FramePacer::frameTimeAfterChange(float current) {
    if (pace_ == Pace::kHidden) {
        shownFrameTime_ = current;
        return hiddenFrameTime_;
    }
    hiddenFrameTime_ = current;
    return shownFrameTime_ > 0 ? shownFrameTime_ : static_cast<float>(1.0 / kCappedRate);
}

}  // namespace mossbrick
