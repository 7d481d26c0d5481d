#include "server/connection_watch.h"

#include <sys/socket.h>

namespace mossbrick {

struct ConnectionWatch::Watched {
    int socket;
    std::string address;
    Clock::time_point deadline;  // max(): none
};

namespace {
// How often deadlines are looked at: a deadline is kept to within this.
constexpr std::chrono::milliseconds kTick{100};
// Long enough for the client to read an early answer, short enough that a
// client streaming a huge body costs little.
constexpr std::chrono::seconds kLinger{2};
}  // namespace

ConnectionWatch::ConnectionWatch(Clock::duration headerTime, Clock::duration bodyTime)
    : headerTime_(headerTime), bodyTime_(bodyTime), thread_([this] { watch(); }) {}

ConnectionWatch::~ConnectionWatch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (auto& [watched, unused] : connections_) delete watched;
}

ConnectionWatch::Watched* ConnectionWatch::opened(int socket, const std::string& address) {
    auto* watched = new Watched{socket, address, Clock::now() + headerTime_};
    std::lock_guard lock(mutex_);
    connections_.emplace(watched, true);
    ++perAddress_[address];
    return watched;
}

void ConnectionWatch::closed(Watched* watched) {
    if (!watched) return;
    {
        std::lock_guard lock(mutex_);
        connections_.erase(watched);
        auto count = perAddress_.find(watched->address);
        if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
    }
    delete watched;
}

void ConnectionWatch::arm(Watched* watched, Clock::duration within) {
    if (!watched) return;
    std::lock_guard lock(mutex_);
    watched->deadline =
        within == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + within;
}

void ConnectionWatch::expectBody(Watched* watched) {
    arm(watched, bodyTime_);
}

void ConnectionWatch::linger(Watched* watched) {
    arm(watched, kLinger);
}

void ConnectionWatch::disarm(Watched* watched) {
    arm(watched, Clock::duration::max());
}

void ConnectionWatch::expectRequest(Watched* watched) {
    arm(watched, headerTime_);
}

std::size_t ConnectionWatch::open() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

std::size_t ConnectionWatch::openFrom(const std::string& address) const {
    std::lock_guard lock(mutex_);
    auto count = perAddress_.find(address);
    return count == perAddress_.end() ? 0 : count->second;
}

void ConnectionWatch::watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kTick, [&] { return stopping_; })) {
        Clock::time_point now = Clock::now();
        for (auto& [watched, unused] : connections_) {
            if (watched->deadline > now) continue;
            // The socket stays open until closed() has run (the library
            // reports a close before it closes the socket), so this cannot
            // reach another connection's socket.
            shutdown(watched->socket, SHUT_RDWR);
            watched->deadline = Clock::time_point::max();
        }
    }
}

}  // namespace mossbrick
