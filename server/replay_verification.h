#pragma once
// An uploaded replay, played with the game core alone: the upload's score is
// verified only when its replay, played to the end of its game, reaches
// exactly that score in exactly the entry's variant. A replay too large,
// damaged, of another version, or too long to play within the bounds is
// refused with its reason; so is one that ends elsewhere.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "highscore/highscore_entry.h"

namespace mossbrick {

struct ReplayLimits {
    std::size_t maxBytes = 256 * 1024;
    // About seven hours at 80 frames a second; a replay costs about a
    // microsecond a tick.
    long maxTicks = 2'000'000;
    std::chrono::milliseconds budget{5000};
};

// The reply to a replay that ends elsewhere than its upload says.
inline constexpr std::string_view kReplayMismatch = "the replay does not reach the score";

struct ReplayVerdict {
    bool verified = false;
    std::string refusal;  // when not verified: one line, never the upload's bytes
    long ticks = 0;       // ticks played
};

// Safe to call from any thread: replays are played one at a time.
ReplayVerdict verifyReplay(const HighscoreEntry& entry, std::string_view replayBytes,
                           const ReplayLimits& limits = {});

}  // namespace mossbrick
