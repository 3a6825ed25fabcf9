#pragma once
#include <string>

namespace server {

// Where the service listens. Anything beyond this machine needs the operator's explicit word:
// in a deployment TLS and the public face are a reverse proxy's.
class ListenAddress {
public:
    // 127.0.0.0/8, ::1 or "localhost".
    static bool isLoopback(const std::string& host);
    // Throws std::invalid_argument for a host beyond loopback unless allowPublic.
    static void check(const std::string& host, bool allowPublic);
};

}  // namespace server
