#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// An address of the online leaderboard that cannot be used; the message says what was expected.
class BoardUrlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the online leaderboard answers: http or https, a host (a name, an IPv4 address or an
// [IPv6] one) and an optional port; nothing else (no user, path, query or fragment), so the
// address can only ever name a server, never smuggle a request of its own.
struct BoardUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // an IPv6 address keeps its brackets
    int port = 0;

    // scheme://host:port, the port always written.
    std::string origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

    // Throws BoardUrlError.
    static BoardUrl parse(const std::string& text);
};

}  // namespace platform
