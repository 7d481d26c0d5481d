#pragma once
// Posting a new entry to the score server: the 18 fields of upload_form.h as
// a multipart form, synchronously (the game waits for it, bounded by the
// time-outs). Nothing is retried and the local table is not touched.
#include <string>

#include "highscore/highscore_entry.h"

namespace mossbrick {

inline constexpr const char* kScoreUrlVariable = "MOSSBRICK_SCORE_URL";
// A score server run by the player or their club on the same machine
// (mossbrick-scored's default address).
inline constexpr const char* kDefaultScoreUrl =
    "http://127.0.0.1:8642/games/mossbrick/savescore.php";

struct ScoreServer {
    std::string url = kDefaultScoreUrl;
    long connectTimeoutMs = 10000;  // a dead host cannot hold the game longer
    long totalTimeoutMs = 30000;    // nor can a server that never answers
};

// The server named by MOSSBRICK_SCORE_URL when it is set and not empty,
// otherwise the default; the time-outs are the defaults.
ScoreServer scoreServerFromEnvironment();

// Sends the entry and logs "\nscore upload result:" with the transfer's code
// (0 on success) and the first line of the server's reply (at most 200
// characters). An HTTP error status counts as a failed transfer. Returns the
// code, or -1 when no transfer could be set up (nothing is logged then).
int uploadScore(const HighscoreEntry& entry, const ScoreServer& server);

}  // namespace mossbrick
