/*
 * Decides whether a host is loopback by parsing it as IPv4, then IPv6, without resolving names;
 * "localhost" is the one name accepted.
 */
#include "server/ListenAddress.h"

#include <arpa/inet.h>

#include <stdexcept>

namespace server {

bool ListenAddress::isLoopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

void ListenAddress::check(const std::string& host, bool allowPublic) {
    if (allowPublic || isLoopback(host)) return;
    throw std::invalid_argument("refusing to listen on " + host +
                                ", beyond this machine: pass --public to mean it (and put TLS in front)");
}

}  // namespace server
