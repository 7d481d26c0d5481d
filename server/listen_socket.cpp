#include "server/listen_socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/server_log.h"

namespace mossbrick {
namespace {

constexpr int kListenBacklog = 1024;
// Out of file descriptors, accepting is retried after this pause rather
// than in a busy loop; connections closing free descriptors meanwhile.
constexpr int kRetryMilliseconds = 100;

}  // namespace

int listenOn(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    int error = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found);
    if (error != 0) {
        serverError("cannot listen on " + host + ":" + service + ": " + gai_strerror(error));
        return -1;
    }
    int sock = -1;
    std::string why = "no address";
    for (addrinfo* a = found; a && sock < 0; a = a->ai_next) {
        sock = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (sock < 0) continue;
        // SO_REUSEADDR lets a restarted server listen at once; without
        // SO_REUSEPORT a second server on the same port fails loudly
        // instead of silently taking half the connections.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (a->ai_family == AF_INET6) setsockopt(sock, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        if (::bind(sock, a->ai_addr, a->ai_addrlen) != 0 || ::listen(sock, kListenBacklog) != 0) {
            why = std::strerror(errno);
            close(sock);
            sock = -1;
        }
    }
    freeaddrinfo(found);
    if (sock < 0) serverError("cannot listen on " + host + ":" + service + ": " + why);
    return sock;
}

int boundPort(int socket) {
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return -1;
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

Acceptor::Acceptor(int socket, Take take)
    : socket_(socket), wake_(eventfd(0, EFD_CLOEXEC)), take_(std::move(take)) {
    thread_ = std::thread([this] { loop(); });
}

Acceptor::~Acceptor() {
    stop();
}

void Acceptor::stop() {
    if (!thread_.joinable()) return;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
    thread_.join();
    // Connections already in the listen queue have sent, or are sending,
    // their requests: they are answered.
    acceptWaiting();
    close(socket_);
    close(wake_);
}

void Acceptor::acceptWaiting() {
    for (;;) {
        sockaddr_storage address;
        socklen_t length = sizeof address;
        int client = accept4(socket_, reinterpret_cast<sockaddr*>(&address), &length,
                             SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE) poll(nullptr, 0, kRetryMilliseconds);
            return;
        }
        take_(client, reinterpret_cast<sockaddr*>(&address), length);
    }
}

void Acceptor::loop() {
    pollfd watched[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
        if (watched[1].revents) return;
        if (watched[0].revents) acceptWaiting();
    }
}

}  // namespace mossbrick
