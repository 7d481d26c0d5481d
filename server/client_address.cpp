/*
 * Turns socket addresses and header text into one numeric spelling and picks from them the address
 * a request counts for. The choice compares addresses as plain strings, so the peer, the header
 * entries and the trusted list must all be spelled the same way.
 */
#include "server/client_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

namespace mossbrick {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string addressText(const sockaddr* address) {
    // The "?" remains for a null address or a family other than IPv4 and IPv6.
    char text[INET6_ADDRSTRLEN] = "?";
    if (address && address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address && address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

std::optional<std::string> canonicalAddress(std::string_view text) {
    std::string address(trimmed(text));
    char shown[INET6_ADDRSTRLEN];
    in_addr v4;
    in6_addr v6;
    // Parsing to binary and printing again gives every spelling of an address the same text, such
    // as IPv6 in capitals or with its zeros written out.
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return inet_ntop(AF_INET, &v4, shown, sizeof shown);
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1)
        return inet_ntop(AF_INET6, &v6, shown, sizeof shown);
    return std::nullopt;
}

std::string clientAddress(const std::string& peer, std::optional<std::string_view> forwardedFor,
                          const std::vector<std::string>& trusted) {
    auto isTrusted = [&](const std::string& address) {
        return std::find(trusted.begin(), trusted.end(), address) != trusted.end();
    };
    // A peer outside the trusted list could have written anything in the header, so its own
    // address counts.
    if (!forwardedFor || !isTrusted(peer)) return peer;
    std::string client = peer;
    std::string_view rest = *forwardedFor;
    // Walks from right to left, as each proxy appends at the end. With P and Q trusted, peer P and
    // the header "A, B, Q", it passes Q, stops at B and returns B; A is never read.
    while (!rest.empty()) {
        std::size_t comma = rest.rfind(',');
        std::string_view entry = comma == std::string_view::npos ? rest : rest.substr(comma + 1);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
        std::optional<std::string> address = canonicalAddress(entry);
        // What a trusted proxy appended is an address; anything else means
        // the chain cannot be read further.
        if (!address) break;
        client = *address;
        if (!isTrusted(client)) break;
    }
    return client;
}

}  // namespace mossbrick
