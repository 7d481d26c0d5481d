#include "server/listen_socket.h"

#include <linux/filter.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "server/server_log.h"

namespace mossbrick {
namespace {

constexpr int kListenBacklog = 1024;
// Out of file descriptors, accepting is retried after this pause rather
// than in a busy loop; connections closing free descriptors meanwhile.
constexpr int kRetryMilliseconds = 100;
// At a stop, the listen queue counts as empty once nothing arrived for this
// long.
constexpr int kHandshakeMilliseconds = 50;

// Makes the kernel drop every new handshake on a listening socket, so that
// nothing more enters its queue while the queue is emptied: a connection
// that completed its handshake after the last accept would be reset when
// the socket closes, after its client had already sent its request. Only
// opening SYNs are dropped (the client retries one and, the socket closed
// by then, is refused): the ACKs that complete handshakes already under
// way still pass, and those connections are taken with the rest.
void refuseNewHandshakes(int socket) {
    constexpr std::uint8_t kTcpFlags = 13, kSyn = 0x02, kAck = 0x10;
    sock_filter dropOpenings[] = {
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, kTcpFlags),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, kSyn | kAck),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kSyn, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0),
        BPF_STMT(BPF_RET | BPF_K, 0xffffffffu),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(dropOpenings)), dropOpenings};
    if (setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program) != 0)
        serverError(std::string("cannot close the listen queue: ") + std::strerror(errno));
}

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
    refuseNewHandshakes(socket_);
    // Handshakes under way complete within moments on any network a player
    // reaches us over; those are taken until the queue stays empty.
    pollfd listening{socket_, POLLIN, 0};
    do acceptWaiting();
    while (poll(&listening, 1, kHandshakeMilliseconds) > 0);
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
