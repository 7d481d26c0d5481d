#include "server/replay_verification.h"

#include <mutex>

#include "common/log.h"
#include "game/replay/replay_check.h"
#include "game/replay/replay_file.h"

namespace mossbrick {

ReplayVerdict verifyReplay(const HighscoreEntry& entry, std::string_view replayBytes,
                           const ReplayLimits& limits) {
    ReplayVerdict verdict;
    if (replayBytes.size() > limits.maxBytes) {
        verdict.refusal = "the replay is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return verdict;
    }
    ReplayReading reading = decodeReplay(replayBytes);
    if (!reading.replay) {
        verdict.refusal = reading.error;
        return verdict;
    }
    ReplayOutcome outcome;
    {
        // The core steps process-wide state (the options, frameTime, the
        // clock, rand15); the request workers take turns.
        static std::mutex oneAtATime;
        const std::lock_guard lock(oneAtATime);
        // The game's own log lines ("free'd") are no lines of the server's.
        const ThreadLogSilence quiet;
        outcome = replayHeadless(*reading.replay, limits.maxTicks, {}, nullptr, limits.budget);
    }
    verdict.ticks = outcome.ticks;
    if (outcome.boundHit) {
        verdict.refusal = "the replay is too long to check";
    } else if (!outcome.ended || outcome.score != entry.score ||
               !(outcome.variant == variantOf(entry))) {
        verdict.refusal = std::string(kReplayMismatch);
    } else {
        verdict.verified = true;
    }
    return verdict;
}

}  // namespace mossbrick
