// Plays a replay file headless, as the score server does, and prints what it
// reaches: "ended SCORE" (or "unfinished SCORE" when its ticks ran out
// first); a file that cannot be read prints the reason and exits 1.
#include <cstdio>

#include "common/log.h"
#include "game/replay/replay_check.h"
#include "game/replay/replay_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPLAY-FILE\n", argv[0]);
        return 64;
    }
    mossbrick::LogCapture quiet;
    const mossbrick::ReplayReading reading = mossbrick::readReplayFile(argv[1]);
    if (!reading.replay) {
        std::printf("refused: %s\n", reading.error.c_str());
        return 1;
    }
    const mossbrick::ReplayOutcome outcome = mossbrick::replayHeadless(*reading.replay, 10'000'000);
    std::printf("%s %d\n", outcome.ended ? "ended" : "unfinished", outcome.score);
    return 0;
}
