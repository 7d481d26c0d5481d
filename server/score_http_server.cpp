/*
 * Answers score uploads, highscore lists and a health check over HTTP, on top of cpp-httplib. The
 * constructor sets the limits and routes; bind() must then succeed before run() serves, and stop()
 * ends run() from another thread. A request gets its start time before routing, goes to a method
 * of Impl that validates it and asks the store, and ends in the logger. Requests run on several
 * pool threads at once and share the store and the upload limiter, so both must cope with
 * concurrent calls.
 */
#include "server/score_http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <thread>

#include "highscore/upload_form.h"
#include "server/bounded_pool.h"
#include "server/score_pages.h"
#include "server/server_log.h"
#include "server/upload_check.h"
#include "server/upload_rate_limit.h"

namespace mossbrick {
namespace {

constexpr std::string_view kPagePath = "/games/mossbrick/highscores";
constexpr std::string_view kJsonPath = "/games/mossbrick/highscores.json";
constexpr std::size_t kDefaultRows = 50;
constexpr std::size_t kMostRows = 100000;
constexpr int kListenBacklog = 1024;
// readListQuery puts the values into VariantKey by position, so this order must match the
// initializer there.
constexpr std::array<std::string_view, 5> kVariantParameters = {"game_style", "game_length",
                                                                "tile_style", "pwidth", "pheight"};

// When the request started, for the log line; set before routing.
thread_local std::chrono::steady_clock::time_point requestStart;

void answer(httplib::Response& res, int status, const std::string& line) {
    res.status = status;
    res.set_content(line + "\n", "text/plain; charset=utf-8");
}

// One variant's list or every list, as the query asks: the five variant
// parameters together, or none; "rows" is a count or "all".
struct ListQuery {
    std::optional<VariantKey> key;
    std::size_t rows = kDefaultRows;  // 0: all
    std::string refusal;              // set when the query is malformed
};

// A bad row count is refused before the variant parameters are looked at. rows=20 gives 20 and
// rows=all gives 0; rows=0, rows=20x, rows=100001 and an empty value are refused, because the
// number must fill the whole text and lie in range.
ListQuery readListQuery(const httplib::Request& req) {
    ListQuery query;
    if (req.has_param("rows")) {
        std::string rows = req.get_param_value("rows");
        std::size_t count = 0;
        auto [end, error] = std::from_chars(rows.data(), rows.data() + rows.size(), count);
        if (rows == "all") {
            query.rows = 0;
        } else if (error == std::errc{} && end == rows.data() + rows.size() && count >= 1 &&
                   count <= kMostRows) {
            query.rows = count;
        } else {
            query.refusal =
                "parameter \"rows\" is neither 1.." + std::to_string(kMostRows) + " nor \"all\"";
            return query;
        }
    }
    // None given is a valid query for every list; one to four is an error. With pwidth alone,
    // given is 1 and the loop below stops at game_style, the first missing name.
    int given = 0;
    for (std::string_view name : kVariantParameters)
        given += req.has_param(std::string(name).c_str());
    if (given == 0) return query;
    std::array<std::int32_t, 5> values{};
    for (std::size_t i = 0; i < kVariantParameters.size(); ++i) {
        std::string name(kVariantParameters[i]);
        if (!req.has_param(name.c_str())) {
            query.refusal = "missing parameter \"" + name + "\"";
            return query;
        }
        // lists() recognises a refused query only by a non-empty refusal, so a failed parse has to
        // leave its reason there; otherwise the query would pass as one for every list.
        std::optional<std::int32_t> value =
            parseNumberField(name, req.get_param_value(name.c_str()), query.refusal);
        if (!value) return query;
        values[i] = *value;
    }
    query.key = VariantKey{values[0], values[1], values[2], values[3], values[4]};
    return query;
}

// The lists a query names, or nullopt when the store could not be read.
std::optional<std::vector<ShownList>> shownLists(ScoreStore& store, const ListQuery& query) {
    // A named variant yields exactly one list even when it has no entries, so its page and JSON
    // still name the variant. An empty optional from the store means the read failed, which
    // lists() turns into a 503.
    if (query.key) {
        auto entries = store.variantList(*query.key, query.rows);
        if (!entries) return std::nullopt;
        return std::vector<ShownList>{{*query.key, std::move(*entries)}};
    }
    auto entries = store.allLists(query.rows);
    if (!entries) return std::nullopt;
    return groupByVariant(*entries);
}

// Relies on the logger running on the same thread as the pre-routing handler. After the client
// address a line reads, for example, GET /healthz 200 15B 0.4ms - ok: 12 entries.
std::string logLine(const httplib::Request& req, const httplib::Response& res) {
    char elapsed[32] = "-";
    if (requestStart != std::chrono::steady_clock::time_point{}) {
        std::chrono::duration<double, std::milli> ms =
            std::chrono::steady_clock::now() - requestStart;
        std::snprintf(elapsed, sizeof elapsed, "%.1fms", ms.count());
    }
    // The thread goes on to serve other requests. A request answered before routing sets no start
    // time and should log a dash, not the time since an earlier one.
    requestStart = {};
    std::string line = req.remote_addr + " " + req.method + " " + req.path + " " +
                       std::to_string(res.status) + " " + std::to_string(res.body.size()) + "B " +
                       elapsed;
    // The one-line answers (upload results, refusals) say what happened.
    if (res.get_header_value("Content-Type").starts_with("text/plain") && res.body.size() < 200) {
        std::string_view body = res.body;
        while (!body.empty() && body.back() == '\n') body.remove_suffix(1);
        line += " - " + std::string(body);
    }
    return line;
}

}  // namespace

// The route and socket callbacks hold references to this object, so it must keep its address for
// as long as the server lives. The store is only referenced and has to outlive it; the settings
// are copied.
struct ScoreHttpServer::Impl {
    Impl(ScoreStore& store, const ServerSettings& settings)
        : store(store), settings(settings), rateLimit(settings.uploadsPerMinute) {}

    // The limiter is asked before the form is examined, so malformed uploads pass through it just
    // like good ones.
    void upload(const httplib::Request& req, httplib::Response& res) {
        if (!rateLimit.allow(req.remote_addr)) {
            res.set_header("Retry-After", "60");
            answer(res, 429, "refused: too many uploads from this address, try again later");
            return;
        }
        if (!req.is_multipart_form_data()) {
            answer(res, 400, "refused: not a multipart/form-data upload");
            return;
        }
        std::vector<ReceivedField> fields;
        // The library keeps the parts in a multimap, so the fields reach checkUpload sorted by
        // name, with repeated names still present.
        for (const auto& [name, part] : req.files) {
            if (!part.filename.empty()) {
                // The client chooses the name, so it is cut to 40 bytes. The answer is then at
                // most 68 bytes, below the 200 up to which logLine repeats it.
                answer(res, 400, "refused: field \"" + name.substr(0, 40) + "\" is a file");
                return;
            }
            fields.emplace_back(name, part.content);
        }
        UploadCheck check = checkUpload(fields);
        if (!check.entry) {
            answer(res, 400, "refused: " + check.reason);
            return;
        }
        // A duplicate is answered with 200 as well, so a client that repeats an upload after
        // losing the answer sees success. Only a store failure invites a retry.
        switch (store.add(*check.entry)) {
            case AddResult::Stored:
                answer(res, 200, "ok: score saved");
                break;
            case AddResult::AlreadyStored:
                answer(res, 200, "ok: score was already saved");
                break;
            case AddResult::Failed:
                res.set_header("Retry-After", "10");
                answer(res, 503, "error: the score could not be stored, try again later");
                break;
        }
    }

    void lists(const httplib::Request& req, httplib::Response& res, bool json) {
        ListQuery query = readListQuery(req);
        if (!query.refusal.empty()) {
            answer(res, 400, "refused: " + query.refusal);
            return;
        }
        std::optional<std::vector<ShownList>> lists = shownLists(store, query);
        if (!lists) {
            answer(res, 503, "error: the highscores cannot be read right now");
            return;
        }
        if (json) {
            res.set_content(listsJson(*lists), "application/json");
        } else if (query.key) {
            res.set_content(
                variantPageHtml(lists->empty() ? ShownList{*query.key, {}} : lists->front()),
                "text/html; charset=utf-8");
        } else {
            res.set_content(completePageHtml(*lists), "text/html; charset=utf-8");
        }
    }

    void health(httplib::Response& res) {
        // Counting makes the check go through to the database, so a working listener alone does
        // not pass.
        std::optional<std::size_t> entries = store.count();
        if (entries)
            answer(res, 200, "ok: " + std::to_string(*entries) + " entries");
        else
            answer(res, 503, "error: the database cannot be reached");
    }

    ScoreStore& store;
    ServerSettings settings;
    UploadRateLimit rateLimit;
    httplib::Server http;
    int port = -1;
    int listenSocket = -1;
    // Guards stopRequested and running, so that run() and stop() agree on which came first.
    // finished is atomic because it is used outside the lock.
    std::mutex runMutex;
    bool stopRequested = false;
    bool running = false;
    std::atomic<bool> finished = false;
};

ScoreHttpServer::ScoreHttpServer(ScoreStore& store, const ServerSettings& settings)
    : impl_(std::make_unique<Impl>(store, settings)) {
    httplib::Server& http = impl_->http;
    Impl& impl = *impl_;
    std::size_t workers = settings.workers, queued = settings.queuedConnections;
    // The library calls this when serving starts and deletes the pool itself. The numbers are
    // captured by value because the caller's settings may be gone by then.
    http.new_task_queue = [workers, queued] { return new BoundedPool(workers, queued); };
    http.set_read_timeout(settings.readTimeout);
    http.set_write_timeout(settings.writeTimeout);
    http.set_keep_alive_timeout(settings.keepAliveTimeout.count());
    http.set_payload_max_length(settings.maxBodyBytes);
    // Answers go out in several writes; without this, Nagle's algorithm and
    // the client's delayed ACK hold each answer back by up to 40 ms.
    http.set_tcp_nodelay(true);
    // SO_REUSEADDR lets a restarted server listen at once; without the
    // library's SO_REUSEPORT a second server on the same port fails loudly
    // instead of silently taking half the connections. The socket is kept
    // so bind() can widen its backlog.
    http.set_socket_options([&impl](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        impl.listenSocket = sock;
    });

    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.Post(std::string(kUploadPath), [&impl](const httplib::Request& req,
                                                httplib::Response& res) { impl.upload(req, res); });
    http.Get(std::string(kPagePath), [&impl](const httplib::Request& req, httplib::Response& res) {
        impl.lists(req, res, false);
    });
    http.Get(std::string(kJsonPath), [&impl](const httplib::Request& req, httplib::Response& res) {
        impl.lists(req, res, true);
    });
    http.Get("/healthz",
             [&impl](const httplib::Request&, httplib::Response& res) { impl.health(res); });
    // Answers the library makes itself (too large, unreadable, unknown path)
    // get a line of text like every other refusal.
    std::size_t maxBody = settings.maxBodyBytes;
    http.set_error_handler([maxBody](const httplib::Request&, httplib::Response& res) {
        // The library also comes here for error statuses that the handlers set themselves; their
        // text is already in the body and must survive.
        if (!res.body.empty()) return;
        switch (res.status) {
            case 413:
                answer(res, 413,
                       "refused: upload larger than " + std::to_string(maxBody) + " bytes");
                break;
            case 404:
                answer(res, 404, "not found");
                break;
            default:
                answer(res, res.status,
                       res.status == 400 ? "refused: the request could not be read"
                                         : "error " + std::to_string(res.status));
        }
    });
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        serverLog(logLine(req, res));
    });
}

// Defined here because unique_ptr can destroy Impl only where the type is complete.
ScoreHttpServer::~ScoreHttpServer() = default;

bool ScoreHttpServer::bind() {
    const ServerSettings& s = impl_->settings;
    if (s.port == 0) {
        impl_->port = impl_->http.bind_to_any_port(s.host.c_str());
    } else if (impl_->http.bind_to_port(s.host.c_str(), s.port)) {
        impl_->port = s.port;
    }
    if (impl_->port <= 0) {
        serverError("cannot listen on " + s.host + ":" + std::to_string(s.port));
        impl_->port = -1;
        return false;
    }
    // The library listens with a backlog of 5: a burst of players uploading
    // at once would have their connections dropped and retried a second
    // later. Listening again on the bound socket only widens the queue.
    if (impl_->listenSocket >= 0) ::listen(impl_->listenSocket, kListenBacklog);
    return true;
}

int ScoreHttpServer::port() const {
    return impl_->port;
}

// Needs a successful bind() first. Setting running under the lock leaves stop() two cases: it came
// first and nothing is served, which counts as success, or it knows it must wait for the accept
// loop. stopRequested is not reset, so a stopped server does not serve again.
bool ScoreHttpServer::run() {
    {
        std::lock_guard lock(impl_->runMutex);
        if (impl_->stopRequested) return true;
        impl_->running = true;
    }
    bool served = impl_->http.listen_after_bind();
    // Releases a stop() that is still waiting for the accept loop when serving failed or ended
    // before the loop was seen running.
    impl_->finished = true;
    return served;
}

void ScoreHttpServer::stop() {
    {
        std::lock_guard lock(impl_->runMutex);
        impl_->stopRequested = true;
        if (!impl_->running) return;  // run() will not start serving now
    }
    // The library ignores a stop before its accept loop is up; wait for it.
    while (!impl_->http.is_running() && !impl_->finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This makes listen_after_bind() in run() return, but does not wait for run() itself; the
    // thread in run() must be joined before the server is destroyed.
    impl_->http.stop();
}

}  // namespace mossbrick
