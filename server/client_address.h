#pragma once
// Whose request it is: the connecting address, or behind a trusted reverse
// proxy the player's address that the proxy appended to X-Forwarded-For.
// The header is believed only from a trusted proxy, and only as far as
// trusted proxies wrote it: anything further left came from the client.
#include <sys/socket.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mossbrick {

// The numeric address of `address` ("192.0.2.7", "2001:db8::1").
std::string addressText(const sockaddr* address);
// `text` in the same canonical form; nullopt when it is not an address.
std::optional<std::string> canonicalAddress(std::string_view text);

// The address that counts for the rate limit: `peer` unless it is one of
// `trusted` (canonical) and sent X-Forwarded-For, then the right-most entry
// of the header that is not itself a trusted proxy.
std::string clientAddress(const std::string& peer, std::optional<std::string_view> forwardedFor,
                          const std::vector<std::string>& trusted);

}  // namespace mossbrick
