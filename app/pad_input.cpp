/*
 * Turns button presses and stick positions into timed repeats and button changes; both classes
 * keep their state between calls, and the time comes in from the caller.
 */
#include "app/pad_input.h"

#include <algorithm>

namespace mossbrick {

void PadRepeat::press(std::string_view button, bool repeats, ClockMs now) {
    // Dropping an older entry first keeps one per button, so a second press restarts the delay.
    release(button);
    if (repeats) held_.push_back({std::string(button), now + kRepeatDelayMs});
}

void PadRepeat::release(std::string_view button) {
    std::erase_if(held_, [&](const Held& h) { return h.button == button; });
}

std::vector<std::string> PadRepeat::due(ClockMs now) {
    std::vector<std::string> fired;
    for (Held& h : held_) {
        if (h.next > now) continue;
        fired.push_back(h.button);
        // After a long pass the repeat goes on from now instead of firing
        // the missed ones in one burst.
        h.next = std::max(h.next + kRepeatIntervalMs, now + 1);
    }
    return fired;
}

std::vector<StickAxis::Change> StickAxis::move(int value) {
    // Between the thresholds want stays as held: 12000 keeps a pressed positive button down but
    // presses nothing from rest.
    int want = held_;
    if (value <= -kStickPress)
        want = -1;
    else if (value >= kStickPress)
        want = 1;
    else if (value > -kStickRelease && value < kStickRelease)
        want = 0;
    std::vector<Change> changes;
    if (want == held_) return changes;
    if (held_ != 0) changes.push_back({held_ < 0 ? negative_ : positive_, false});
    if (want != 0) changes.push_back({want < 0 ? negative_ : positive_, true});
    held_ = want;
    return changes;
}

}  // namespace mossbrick
