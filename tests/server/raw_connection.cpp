/*
 * Wraps one IPv4 socket whose outcome the constructor records in connected_ instead of throwing,
 * so a test checks connected() before it sends or reads. Both reading methods poll against one
 * fixed deadline, which keeps a silent or trickling server from holding a test longer than the
 * given wait.
 */
#include "tests/server/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mossbrick::testing {

RawConnection::RawConnection(int port, const char* from) {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return;
    if (from) {
        sockaddr_in local{};
        // The local port stays zero, so the system picks one and only the source address is fixed.
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        // The open descriptor is kept in socket_ and closed by the destructor; connected_ stays
        // false.
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() {
    if (socket_ >= 0) close(socket_);
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test program.
        ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        // The kernel may take only part of the bytes, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawConnection::receive(std::chrono::milliseconds wait) {
    std::string received;
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Less than a millisecond left is cut to 0 and ends the loop.
        if (left.count() <= 0) break;
        pollfd ready{socket_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{socket_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        // Bytes still waiting are read and dropped, because end-of-file shows only after them.
        if (recv(socket_, buffer, sizeof buffer, 0) <= 0) return true;
    }
}

}  // namespace mossbrick::testing
