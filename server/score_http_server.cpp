#include "server/score_http_server.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "highscore/upload_form.h"
#include "server/bounded_job_queue.h"
#include "server/client_address.h"
#include "server/connection_watch.h"
#include "server/listen_socket.h"
#include "server/score_routes.h"
#include "server/server_log.h"

namespace mossbrick {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kPagePath = "/games/mossbrick/highscores";
constexpr std::string_view kJsonPath = "/games/mossbrick/highscores.json";
// The health check has threads of its own, so it answers while every
// worker is busy: that is when an operator looks.
constexpr std::size_t kHealthWorkers = 2;
// Connections the library accepts beyond maxConnections, so that requests
// over the cap can still be told why they are refused.
constexpr std::size_t kSpareConnections = 64;
// Bytes the library may use per connection for the request line, headers
// and what it buffers of the body.
constexpr std::size_t kConnectionMemory = 32 * 1024;
// Pages name no outside source: no scripts, styles, frames or forms.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";

constexpr std::string_view kReplaysPath = "/games/mossbrick/replays/";

enum class Route { Upload, Page, Json, Replay, Health, Missing };

Route routeOf(std::string_view method, std::string_view path) {
    bool read = method == "GET" || method == "HEAD";
    if (method == "POST" && path == kUploadPath) return Route::Upload;
    if (read && path == kPagePath) return Route::Page;
    if (read && path == kJsonPath) return Route::Json;
    if (read && path.starts_with(kReplaysPath)) return Route::Replay;
    if (read && path == "/healthz") return Route::Health;
    return Route::Missing;
}

// One request from its headers to its answer (the library's per-request
// context).
struct Exchange {
    Clock::time_point start = Clock::now();
    std::string method, path, client;
    Route route = Route::Missing;
    std::string contentType;
    std::string ifNoneMatch;
    std::vector<std::pair<std::string, std::optional<std::string>>> query;
    std::string body;
    std::optional<Reply> reply;  // set before it is sent
    bool dispatched = false;
    bool sent = false;
    int status = 0;
    std::size_t bytes = 0;
};

// The framing headers, counted: a request that could be read two ways (two
// lengths, or a length and chunks) is refused, so no proxy in front reads it
// differently from this server.
struct Framing {
    int contentLengths = 0;
    bool transferEncoding = false;
};

// Every X-Forwarded-For header in order, joined as one list: a proxy that
// adds a header of its own instead of appending must not leave the
// client's header to be read first.
MHD_Result joinForwarded(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* joined = static_cast<std::optional<std::string>*>(cls);
    if (strcasecmp(key, "X-Forwarded-For") != 0) return MHD_YES;
    *joined = *joined ? **joined + "," + (value ? value : "") : std::string(value ? value : "");
    return MHD_YES;
}

MHD_Result countFraming(void* cls, MHD_ValueKind, const char* key, const char*) {
    auto* framing = static_cast<Framing*>(cls);
    if (strcasecmp(key, "Content-Length") == 0) ++framing->contentLengths;
    if (strcasecmp(key, "Transfer-Encoding") == 0) framing->transferEncoding = true;
    return MHD_YES;
}

MHD_Result collectQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* query = static_cast<Exchange*>(cls);
    query->query.emplace_back(
        key ? key : "", value ? std::optional<std::string>(value) : std::optional<std::string>(""));
    return MHD_YES;
}

std::optional<std::string> header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    if (!value) return std::nullopt;
    return value;
}

void logLibrary(void*, const char* format, va_list arguments) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    std::string_view text = line;
    // A client going away (or cut off at its deadline) is routine.
    for (std::string_view routine :
         {"detected connection closure", "Socket has been disconnected", "closed by remote side"}) {
        if (text.find(routine) != std::string_view::npos) return;
    }
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    serverError("http: " + std::string(text));
}

std::string logLine(const Exchange& x) {
    char elapsed[32];
    std::chrono::duration<double, std::milli> ms = Clock::now() - x.start;
    std::snprintf(elapsed, sizeof elapsed, "%.1fms", ms.count());
    std::string line = x.client + " " + x.method + " " + x.path + " " +
                       (x.sent ? std::to_string(x.status) : std::string("-")) + " " +
                       std::to_string(x.bytes) + "B " + elapsed;
    // The one-line answers (upload results, refusals) say what happened.
    if (x.reply && x.reply->contentType.starts_with("text/plain") && x.reply->body.size() < 200) {
        std::string_view body = x.reply->body;
        while (!body.empty() && body.back() == '\n') body.remove_suffix(1);
        line += " - " + std::string(body);
    }
    return line;
}

}  // namespace

struct ScoreHttpServer::Impl {
    Impl(ScoreStore& store, const ServerSettings& settings)
        : settings(settings),
          routes(store, settings.uploadsPerMinute, settings.maxBodyBytes, settings.maxReplayBytes),
          watch(settings.headerTimeout, settings.readTimeout),
          uploads(settings.workers, settings.queuedRequests),
          reads(settings.workers, settings.queuedRequests),
          checks(kHealthWorkers, settings.queuedRequests) {
        for (const std::string& proxy : settings.trustedProxies) {
            if (std::optional<std::string> address = canonicalAddress(proxy))
                trusted.push_back(*address);
        }
    }

    bool exempt(const std::string& address) const {
        return address == "127.0.0.1" || address == "::1" ||
               std::find(trusted.begin(), trusted.end(), address) != trusted.end();
    }

    // The library's callbacks, each reached through a static trampoline.
    void connectionEvent(MHD_Connection* connection, void** context,
                         MHD_ConnectionNotificationCode event) {
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* fd =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo* peer =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            std::string address = addressText(peer ? peer->client_addr : nullptr);
            int socket = fd ? fd->connect_fd : -1;
            *context = watch.opened(socket, address);
            {
                std::lock_guard lock(mutex);
                awaitingFirstRequest.insert(connection);
                --handedOver;
            }
            // Counted as it opens, so the count is exact however fast one
            // address connects; one too many is closed before it is read.
            if (!exempt(address) && watch.openFrom(address) > settings.connectionsPerAddress)
                shutdown(socket, SHUT_RDWR);
        } else {
            watch.closed(static_cast<ConnectionWatch::Watched*>(*context));
            *context = nullptr;
            {
                std::lock_guard lock(mutex);
                awaitingFirstRequest.erase(connection);
            }
            drained.notify_all();
        }
    }

    static ConnectionWatch::Watched* watchedOf(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<ConnectionWatch::Watched*>(info->socket_context) : nullptr;
    }

    // The headers every answer carries besides its length.
    std::vector<std::pair<std::string, std::string>> replyHeaders(const Exchange& x) const {
        const Reply& reply = *x.reply;
        std::vector<std::pair<std::string, std::string>> headers = {
            {"Content-Type", reply.contentType},
            {"X-Content-Type-Options", "nosniff"},
            {"Content-Security-Policy", kContentSecurityPolicy},
            {"Referrer-Policy", "no-referrer"},
        };
        if (!reply.etag.empty()) {
            // Browsers and crawlers ask again with the tag and get 304 while
            // the lists stand.
            headers.emplace_back("ETag", reply.etag);
            headers.emplace_back("Cache-Control", "no-cache");
        }
        if (reply.retryAfterSeconds > 0)
            headers.emplace_back("Retry-After", std::to_string(reply.retryAfterSeconds));
        // While stopping, and when a request was cut short, the connection
        // ends with this answer.
        if (stopping || x.status == -1) headers.emplace_back("Connection", "close");
        return headers;
    }

    void noteSent(MHD_Connection* connection, Exchange& x) {
        x.status = x.reply->status;
        x.bytes = x.reply->body.size();
        x.sent = true;
        watch.disarm(watchedOf(connection));
    }

    MHD_Result send(MHD_Connection* connection, Exchange& x) {
        const Reply& reply = *x.reply;
        MHD_Response* response = MHD_create_response_from_buffer(
            reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
        if (!response) return MHD_NO;
        for (const auto& [name, value] : replyHeaders(x))
            MHD_add_response_header(response, name.c_str(), value.c_str());
        noteSent(connection, x);
        MHD_Result queued = MHD_queue_response(connection, reply.status, response);
        MHD_destroy_response(response);
        return queued;
    }

    // A body that grows past the limit is refused where it stands. The
    // library can only answer once a body is whole, so the short answer is
    // written to the socket here, the sending side closed, and what the
    // client still sends is read and dropped for a moment: closing at once
    // with unread bytes would reset the connection and lose the answer.
    void refuseMidBody(MHD_Connection* connection, Exchange& x) {
        x.reply = tooLarge(x);
        x.status = -1;
        std::string text = "HTTP/1.1 " + std::to_string(x.reply->status) + " " +
                           MHD_get_reason_phrase_for(x.reply->status) + "\r\n";
        for (const auto& [name, value] : replyHeaders(x)) text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(x.reply->body.size()) + "\r\n\r\n";
        text += x.reply->body;
        noteSent(connection, x);
        const MHD_ConnectionInfo* fd =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!fd) return;
        // A fresh answer of a few hundred bytes fits the socket's buffer.
        ::send(fd->connect_fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        shutdown(fd->connect_fd, SHUT_WR);
        watch.linger(watchedOf(connection));
    }

    MHD_Result refuse(MHD_Connection* connection, Exchange& x, Reply reply) {
        x.reply = std::move(reply);
        x.status = -1;  // the rest of the request is not read
        return send(connection, x);
    }

    // The first call, with the headers: routes the request and refuses at
    // once what can be refused before reading a body.
    MHD_Result begin(MHD_Connection* connection, Exchange& x) {
        const MHD_ConnectionInfo* peer =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        std::string address = addressText(peer ? peer->client_addr : nullptr);
        std::optional<std::string> forwarded;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, joinForwarded, &forwarded);
        x.client = clientAddress(address, forwarded, trusted);
        x.route = routeOf(x.method, x.path);
        watch.expectBody(watchedOf(connection));

        Framing framing;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, countFraming, &framing);
        if (framing.contentLengths > 1 || (framing.contentLengths && framing.transferEncoding)) {
            return refuse(connection, x,
                          lineReply(400, "refused: the request's length is given twice"));
        }
        if (std::optional<std::string> length = header(connection, "Content-Length")) {
            std::size_t bytes = 0;
            auto [end, error] =
                std::from_chars(length->data(), length->data() + length->size(), bytes);
            if (error == std::errc::result_out_of_range ||
                (error == std::errc{} && bytes > bodyLimit(x))) {
                return refuse(connection, x, tooLarge(x));
            }
        }
        if (watch.open() > settings.maxConnections) {
            return refuse(connection, x,
                          lineReply(503, "error: too many open connections, try again later", 5));
        }
        if (x.route == Route::Upload && !routes.allowUpload(x.client)) {
            return refuse(connection, x, ScoreRoutes::rateLimited());
        }
        x.contentType = header(connection, "Content-Type").value_or("");
        x.ifNoneMatch = header(connection, "If-None-Match").value_or("");
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectQuery, &x);
        return MHD_YES;
    }

    // An upload may bring a replay beyond the form; the routes hold the
    // form and the replay to their own limits once the parts are read.
    std::size_t bodyLimit(const Exchange& x) const {
        return settings.maxBodyBytes + (x.route == Route::Upload ? settings.maxReplayBytes : 0);
    }

    Reply tooLarge(const Exchange& x) const {
        std::string line =
            "refused: upload larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
        if (x.route == Route::Upload)
            line += " and a replay of " + std::to_string(settings.maxReplayBytes) + " bytes";
        return lineReply(413, line);
    }

    // The work a request needs, on the pool that does it.
    void dispatch(MHD_Connection* connection, Exchange& x) {
        if (x.route == Route::Missing) {
            x.reply = lineReply(404, "not found");
            return;
        }
        BoundedJobQueue& pool = x.route == Route::Upload   ? uploads
                                : x.route == Route::Health ? checks
                                                           : reads;
        x.dispatched = true;
        watch.disarm(watchedOf(connection));
        MHD_suspend_connection(connection);
        bool posted = pool.post([this, connection, &x] {
            x.reply = answer(x);
            MHD_resume_connection(connection);
        });
        if (!posted) {
            x.reply = lineReply(503, "error: the server is busy, try again later", 5);
            MHD_resume_connection(connection);
        }
    }

    Reply answer(const Exchange& x) {
        switch (x.route) {
            case Route::Upload:
                return routes.upload(x.contentType, x.body);
            case Route::Page:
            case Route::Json: {
                QueryLookup lookup = [&x](std::string_view name) -> std::optional<std::string> {
                    for (const auto& [key, value] : x.query) {
                        if (key == name) return value;
                    }
                    return std::nullopt;
                };
                return routes.lists(lookup, x.route == Route::Json, x.ifNoneMatch);
            }
            case Route::Replay:
                return routes.replay(std::string_view(x.path).substr(kReplaysPath.size()));
            case Route::Health:
                return routes.health();
            case Route::Missing:
                break;
        }
        return lineReply(404, "not found");
    }

    MHD_Result request(MHD_Connection* connection, const char* url, const char* method,
                       const char* data, std::size_t* size, void** context) {
        auto* x = static_cast<Exchange*>(*context);
        if (!x) {
            x = new Exchange;
            x->method = method;
            x->path = url;
            *context = x;
            {
                std::lock_guard lock(mutex);
                awaitingFirstRequest.erase(connection);
                ++inFlight;
            }
            return begin(connection, *x);
        }
        if (*size > 0) {
            // The body, counted as it arrives whatever its framing.
            std::size_t arrived = *size;
            *size = 0;
            if (x->sent) return MHD_YES;
            if (x->body.size() + arrived > bodyLimit(*x)) refuseMidBody(connection, *x);
            if (x->sent) return MHD_YES;
            x->body.append(data, arrived);
            return MHD_YES;
        }
        if (x->sent) return MHD_YES;
        if (!x->reply && !x->dispatched) {
            dispatch(connection, *x);
            // Suspended: called again once a worker has the reply.
            if (x->dispatched) return MHD_YES;
        }
        return x->reply ? send(connection, *x) : MHD_YES;
    }

    void completed(MHD_Connection* connection, void** context) {
        auto* x = static_cast<Exchange*>(*context);
        if (!x) return;
        *context = nullptr;
        serverLog(logLine(*x));
        delete x;
        watch.expectRequest(watchedOf(connection));
        {
            std::lock_guard lock(mutex);
            --inFlight;
        }
        drained.notify_all();
    }

    ServerSettings settings;
    std::vector<std::string> trusted;
    ScoreRoutes routes;
    ConnectionWatch watch;
    BoundedJobQueue uploads, reads, checks;
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<Acceptor> acceptor;
    int port = -1;
    std::atomic<bool> stopping = false;
    std::atomic<long> inFlight = 0;
    std::mutex mutex;
    // Connections handed to the library whose first request has not begun:
    // one taken from the listen queue at the stop has sent its request, and
    // the stop waits for it (at most the time its headers are allowed).
    std::unordered_set<MHD_Connection*> awaitingFirstRequest;
    // Sockets given to the library that its threads have not yet opened.
    // (Counted without the lock: the stop hands over the last ones while
    // holding it.)
    std::atomic<long> handedOver = 0;
    std::condition_variable drained;
    std::condition_variable stopAsked;
    bool stopRequested = false;
    bool daemonStopped = false;
};

ScoreHttpServer::ScoreHttpServer(ScoreStore& store, const ServerSettings& settings)
    : impl_(std::make_unique<Impl>(store, settings)) {}

ScoreHttpServer::~ScoreHttpServer() {
    stop();
    if (impl_->acceptor) impl_->acceptor->stop();
    if (impl_->daemon && !impl_->daemonStopped) {
        // run() was never called: nothing is suspended, so the library can
        // stop at once.
        if (impl_->inFlight == 0) MHD_stop_daemon(impl_->daemon);
    }
    impl_->uploads.shutdown();
    impl_->reads.shutdown();
    impl_->checks.shutdown();
}

bool ScoreHttpServer::bind() {
    Impl& impl = *impl_;
    const ServerSettings& s = impl.settings;
    int listening = listenOn(s.host, s.port);
    if (listening < 0) return false;
    impl.port = boundPort(listening);

    auto onRequest = [](void* cls, MHD_Connection* connection, const char* url, const char* method,
                        const char*, const char* data, std::size_t* size, void** context) {
        return static_cast<Impl*>(cls)->request(connection, url, method, data, size, context);
    };
    auto onCompleted = [](void* cls, MHD_Connection* connection, void** context,
                          MHD_RequestTerminationCode) {
        static_cast<Impl*>(cls)->completed(connection, context);
    };
    auto onConnection = [](void* cls, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode event) {
        static_cast<Impl*>(cls)->connectionEvent(connection, context, event);
    };
    // The server accepts for the library (see listen_socket.h).
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME |
                     MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC | MHD_USE_ERROR_LOG;
    impl.daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, +onRequest, &impl,                        //
        MHD_OPTION_EXTERNAL_LOGGER, logLibrary, nullptr,                      //
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(s.socketThreads),  //
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(s.maxConnections + kSpareConnections),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(s.writeTimeout.count()),  //
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,                         //
        MHD_OPTION_NOTIFY_COMPLETED, +onCompleted, &impl,                              //
        MHD_OPTION_NOTIFY_CONNECTION, +onConnection, &impl,                            //
        MHD_OPTION_END);
    if (!impl.daemon) {
        serverError("cannot serve on " + s.host + ":" + std::to_string(impl.port));
        close(listening);
        impl.port = -1;
        return false;
    }
    impl.acceptor = std::make_unique<Acceptor>(
        listening, [&impl](int socket, const sockaddr* address, socklen_t length) {
            // The library opens the connection on one of its threads later.
            ++impl.handedOver;
            // The library closes the socket when it cannot take it.
            if (MHD_add_connection(impl.daemon, socket, address, length) != MHD_YES) {
                serverError("http: a connection could not be taken: " +
                            std::string(std::strerror(errno)));
                --impl.handedOver;
            }
        });
    return true;
}

int ScoreHttpServer::port() const {
    return impl_->port;
}

bool ScoreHttpServer::run() {
    Impl& impl = *impl_;
    if (!impl.daemon) return false;
    std::unique_lock lock(impl.mutex);
    impl.stopAsked.wait(lock, [&] { return impl.stopRequested; });
    impl.stopping = true;
    impl.acceptor->stop();
    // Requests already received are answered; the connections they came on
    // close with their answers. A moment without any request in flight or
    // on its way means nothing more is coming.
    auto start = Clock::now();
    auto deadline = start + impl.settings.stopTimeout;
    auto quiet = [&] {
        return impl.inFlight == 0 && ((impl.awaitingFirstRequest.empty() && impl.handedOver <= 0) ||
                                      Clock::now() - start > impl.settings.headerTimeout);
    };
    while (Clock::now() < deadline) {
        if (quiet()) {
            if (!impl.drained.wait_for(lock, std::chrono::milliseconds(100),
                                       [&] { return !quiet(); }))
                break;
        } else {
            impl.drained.wait_until(lock, std::min(deadline, start + impl.settings.headerTimeout),
                                    quiet);
        }
    }
    if (impl.inFlight != 0) {
        // Suspended requests would leave the library in an undefined state;
        // the process ends without stopping it.
        serverError("stopping with " + std::to_string(impl.inFlight) + " requests unanswered");
        impl.daemonStopped = true;
        return true;
    }
    MHD_stop_daemon(impl.daemon);
    impl.daemonStopped = true;
    return true;
}

void ScoreHttpServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = true;
    }
    impl_->stopAsked.notify_all();
}

}  // namespace mossbrick
