#pragma once
// What the score server answers, apart from how HTTP carries it: the upload,
// the highscore pages, the JSON lists and the health check. The HTTP layer
// (score_http_server.cpp) reads requests and writes these replies.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/replay_verification.h"
#include "server/score_store.h"
#include "server/upload_rate_limit.h"

namespace mossbrick {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    int retryAfterSeconds = 0;  // 0: no Retry-After header
    std::string etag;           // empty: no ETag header
};

// A one-line text answer (results and refusals), newline added.
Reply lineReply(int status, std::string_view line, int retryAfterSeconds = 0);

// A query parameter's value; nullopt when absent (a bare "?rows" is "").
using QueryLookup = std::function<std::optional<std::string>(std::string_view name)>;

class ScoreRoutes {
  public:
    // An upload's form (every part but the replay) may have `maxFormBytes`,
    // its replay `maxReplayBytes` more.
    ScoreRoutes(ScoreStore& store, int uploadsPerMinute, std::size_t maxFormBytes = 16 * 1024,
                std::size_t maxReplayBytes = 256 * 1024)
        : store_(store), rateLimit_(uploadsPerMinute), maxFormBytes_(maxFormBytes) {
        replayLimits_.maxBytes = maxReplayBytes;
    }

    // False when the address has used up its uploads (answer rateLimited()).
    bool allowUpload(const std::string& clientAddress) { return rateLimit_.allow(clientAddress); }
    static Reply rateLimited();

    // The upload form as received, with its Content-Type. A part named
    // "replay" is played (replay_verification.h); one that does not reach
    // the upload's score refuses the upload.
    Reply upload(std::string_view contentType, std::string_view body);
    // The lists a query asks for (verified=1: verified entries only), as
    // the HTML page or as JSON; 304 without
    // a body when `ifNoneMatch` names the list as it stands.
    Reply lists(const QueryLookup& query, bool json, std::string_view ifNoneMatch = {});
    // The replay stored with the entry whose id is `id` (the lists give
    // it), as the game reads replay files; 404 when there is none.
    Reply replay(std::string_view id);
    Reply health();

  private:
    // A list answer as it was made, for the views that follow until an
    // upload is stored here or it grows old (another server on the same
    // database may have stored one).
    struct CachedList {
        Reply reply;
        std::uint64_t generation;
        std::chrono::steady_clock::time_point made;
    };
    std::optional<Reply> cached(const std::string& key);
    void keep(const std::string& key, const Reply& reply, std::uint64_t generation);

    ScoreStore& store_;
    UploadRateLimit rateLimit_;
    std::atomic<std::uint64_t> generation_ = 0;  // counts stored uploads
    std::mutex cacheMutex_;
    std::unordered_map<std::string, CachedList> cache_;
    std::size_t cacheBytes_ = 0;
    std::size_t maxFormBytes_;
    ReplayLimits replayLimits_;
};

}  // namespace mossbrick
