#pragma once
// The score server's HTTP side: the game's upload, the highscore pages, the
// JSON lists and the health check, with the limits that keep one client from
// exhausting the server. The HTTP library stays inside score_http_server.cpp.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/score_store.h"

namespace mossbrick {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8642;  // 0: any free port (see ScoreHttpServer::port)
    std::size_t workers = 16;
    // Connections accepted beyond the busy workers wait here; past it the
    // listener stops accepting and the kernel's backlog holds them.
    std::size_t queuedConnections = 256;
    // The game's form is about 3 KB with every text at its longest.
    std::size_t maxBodyBytes = 16 * 1024;
    int uploadsPerMinute = 20;  // per client address; 0: no limit
    std::chrono::seconds readTimeout{10};
    std::chrono::seconds writeTimeout{10};
    std::chrono::seconds keepAliveTimeout{2};
};

class ScoreHttpServer {
  public:
    ScoreHttpServer(ScoreStore& store, const ServerSettings& settings);
    ~ScoreHttpServer();
    ScoreHttpServer(const ScoreHttpServer&) = delete;
    ScoreHttpServer& operator=(const ScoreHttpServer&) = delete;

    // Binds the listening socket; false (reason logged) when that fails.
    bool bind();
    // The bound port (the chosen one when the settings asked for 0).
    int port() const;
    // Serves until stop() is called from another thread or a signal handler's
    // helper thread; returns false when serving failed.
    bool run();
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mossbrick
