#pragma once
// What the score server answers, apart from how HTTP carries it: the upload,
// the highscore pages, the JSON lists and the health check. The HTTP layer
// (score_http_server.cpp) reads requests and writes these replies.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/score_store.h"
#include "server/upload_rate_limit.h"

namespace mossbrick {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    int retryAfterSeconds = 0;  // 0: no Retry-After header
};

// A one-line text answer (results and refusals), newline added.
Reply lineReply(int status, std::string_view line, int retryAfterSeconds = 0);

// A query parameter's value; nullopt when absent (a bare "?rows" is "").
using QueryLookup = std::function<std::optional<std::string>(std::string_view name)>;

class ScoreRoutes {
  public:
    ScoreRoutes(ScoreStore& store, int uploadsPerMinute)
        : store_(store), rateLimit_(uploadsPerMinute) {}

    // False when the address has used up its uploads (answer rateLimited()).
    bool allowUpload(const std::string& clientAddress) { return rateLimit_.allow(clientAddress); }
    static Reply rateLimited();

    // The upload form as received, with its Content-Type.
    Reply upload(std::string_view contentType, std::string_view body);
    // The lists a query asks for, as the HTML page or as JSON.
    Reply lists(const QueryLookup& query, bool json);
    Reply health();

  private:
    ScoreStore& store_;
    UploadRateLimit rateLimit_;
};

}  // namespace mossbrick
