#pragma once
// The score server's HTTP side: the game's upload, the highscore pages, the
// JSON lists and the health check, with the limits that keep slow, idle or
// hostile clients from holding the server. Sockets are served by a few
// event-driven threads that never wait on a client; storing and reading the
// lists happen on worker threads. The HTTP library stays inside
// score_http_server.cpp.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/score_store.h"

namespace mossbrick {

struct ServerSettings {
    std::string host = "127.0.0.1";  // an IPv4 or IPv6 address or a host name
    int port = 8642;                 // 0: any free port (see ScoreHttpServer::port)
    // Threads that store uploads, and as many again that read the lists, so
    // page views never hold an upload back.
    std::size_t workers = 16;
    // Requests waiting for a worker; past it they are answered 503 at once.
    std::size_t queuedRequests = 1024;
    // The game's form is about 3 KB with every text at its longest.
    std::size_t maxBodyBytes = 16 * 1024;
    // What an upload may carry beyond that in its replay part (a replay is
    // a few kilobytes a minute of play).
    std::size_t maxReplayBytes = 256 * 1024;
    int uploadsPerMinute = 20;  // per client address; 0: no limit
    // A connection has this long for each request's line and headers (from
    // its opening or from the previous answer)...
    std::chrono::seconds headerTimeout{5};
    // ...this long for the body once the headers are in...
    std::chrono::seconds readTimeout{10};
    // ...and is closed after this long without any progress while answering.
    std::chrono::seconds writeTimeout{10};
    // Open connections in all; beyond it requests are refused with 503.
    std::size_t maxConnections = 4096;
    // Open connections from one client address; further ones are closed at
    // once. 127.0.0.1, ::1 and trusted proxies are exempt: behind a proxy
    // every player's connection comes from the proxy.
    std::size_t connectionsPerAddress = 64;
    // Addresses of reverse proxies whose X-Forwarded-For is believed.
    std::vector<std::string> trustedProxies;
    // On stop, requests already received get this long to be answered.
    std::chrono::seconds stopTimeout{10};
    // Threads that read and write the sockets.
    std::size_t socketThreads = 4;
};

class ScoreHttpServer {
  public:
    ScoreHttpServer(ScoreStore& store, const ServerSettings& settings);
    ~ScoreHttpServer();
    ScoreHttpServer(const ScoreHttpServer&) = delete;
    ScoreHttpServer& operator=(const ScoreHttpServer&) = delete;

    // Binds the listening socket and starts serving; false (reason logged)
    // when that fails.
    bool bind();
    // The bound port (the chosen one when the settings asked for 0).
    int port() const;
    // Returns once stop() was called and the requests already received are
    // answered (or stopTimeout passed); false when serving failed.
    bool run();
    // Stops accepting connections; safe from any thread.
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mossbrick
