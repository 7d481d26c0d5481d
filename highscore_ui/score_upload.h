#pragma once
// Posting a new entry to the score server: the 18 fields of upload_form.h as
// a multipart form, bounded by the time-outs and stoppable from another
// thread. Nothing is retried and the local table is not touched.
#include <mutex>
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

class CurlLibrary;  // highscore_ui/curl_library.h
struct CurlFunctions;

// The game's libcurl, opened and set up the first time this is called (its
// set-up is not safe beside other threads: the game calls it first on the
// toolkit's thread, as an upload starts) and kept to the end of the process,
// for uploads still running then.
const CurlLibrary& uploadCurl();

struct UploadOutcome {
    // libcurl's code: 0 on success, kUploadStopped when stopped,
    // kUploadLibraryMissing without a usable libcurl.
    int code = -1;
    long httpStatus = 0;
    // The first line of the server's reply, at most 200 bytes, as it came.
    std::string reply;
};

// libcurl's "aborted" code: the upload was stopped before it ended.
inline constexpr int kUploadStopped = 42;
// libcurl's "failed to initialise" code: the library could not be opened, or
// lacked a function, or its set-up failed (the error log said why once).
inline constexpr int kUploadLibraryMissing = 2;

// Ends a running upload at once, from any thread (the quit during an upload).
class UploadStop {
  public:
    void stop();
    bool stopped() const;

  private:
    friend UploadOutcome sendScore(const HighscoreEntry&, const ScoreServer&, UploadStop*,
                                   const CurlLibrary&);
    // False when the stop came first: the upload must not start.
    bool attach(void* transfers, const CurlFunctions& curl);
    void detach();

    mutable std::mutex mutex_;
    void* transfers_ = nullptr;  // the running upload's libcurl multi handle
    const CurlFunctions* curl_ = nullptr;
    bool stopped_ = false;
};

// Sends the entry and logs nothing, so it may run on any thread. An HTTP
// error status counts as a failed transfer, and so does a redirect: the
// server did not store the score. Code -1: no transfer could be set up.
// `curl` must outlive the call.
UploadOutcome sendScore(const HighscoreEntry& entry, const ScoreServer& server,
                        UploadStop* stop = nullptr, const CurlLibrary& curl = uploadCurl());

// Logs "\nscore upload result:" with the code, a line for a redirect or a
// stop, and the server's reply line with its control characters replaced.
// Nothing when no transfer could be set up.
void logUploadOutcome(const UploadOutcome& outcome);

// sendScore and logUploadOutcome on the calling thread; returns the code.
int uploadScore(const HighscoreEntry& entry, const ScoreServer& server,
                const CurlLibrary& curl = uploadCurl());

}  // namespace mossbrick
