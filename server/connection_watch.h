#pragma once
// Deadlines and counts of the score server's open connections. A client has
// a few seconds for its request line and headers and a bounded time for its
// body, however slowly it trickles them in; one that misses its deadline has
// its socket shut down (the HTTP library then closes the connection). The
// open connections are counted in total and per client address for the caps.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace mossbrick {

class ConnectionWatch {
  public:
    using Clock = std::chrono::steady_clock;
    struct Watched;  // one open connection

    ConnectionWatch(Clock::duration headerTime, Clock::duration bodyTime);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // A connection was accepted: it owes its first request's headers.
    Watched* opened(int socket, const std::string& address);
    // It was closed; `watched` is gone afterwards.
    void closed(Watched* watched);
    // Its headers arrived: it owes the body.
    void expectBody(Watched* watched);
    // The server is working on the request or answering: no deadline.
    void disarm(Watched* watched);
    // Its answer went out and it stays open: it owes the next request.
    void expectRequest(Watched* watched);
    // It was answered before its request was whole and is closing: what
    // still arrives is dropped for a moment so the answer is not lost.
    void linger(Watched* watched);

    std::size_t open() const;
    std::size_t openFrom(const std::string& address) const;

  private:
    void arm(Watched* watched, Clock::duration within);
    void watch();

    Clock::duration headerTime_, bodyTime_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<Watched*, bool> connections_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace mossbrick
