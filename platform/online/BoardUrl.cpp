/*
 * Parses and checks the address of the leaderboard server, throwing an error that quotes the text
 * when a part is not accepted. The text is cut from left to right: scheme, one optional trailing
 * slash, host, then port. The rule on plain http comes last because it needs both the scheme and
 * the finished host.
 */
#include "platform/online/BoardUrl.h"

#include <algorithm>
#include <cctype>

#include "platform/BoundedJson.h"

namespace platform {
namespace {

// Takes an unsigned char because isalnum is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool isHostNameChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }

bool validHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || !std::all_of(host.begin(), host.end(), isHostNameChar)) return false;
    // A single dot at the end is accepted, as in "example.org."; an empty label inside the name is
    // not.
    return host.front() != '.' && host.front() != '-' && host.back() != '-' && host.find("..") == std::string::npos;
}

bool validIpv6(const std::string& inside) {
    return inside.size() >= 2 && inside.find(':') != std::string::npos &&
           std::all_of(inside.begin(), inside.end(),
                       [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

// This machine: plain http stays on it.
bool isLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // The digits check matters as much as the prefix: "127.example.org" starts the same way but is
    // a name that can lead to another machine.
    return host.rfind("127.", 0) == 0 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
               return std::isdigit(c) || c == '.';
           });
}

}  // namespace

BoardUrl BoardUrl::parse(const std::string& text) {
    const auto refuse = [&text](const std::string& why) -> BoardUrlError {
        return BoardUrlError("expected http://HOST[:PORT] or https://HOST[:PORT] (" + why + "), got \"" +
                             BoundedJson::shortText(text, 80) + "\"");
    };
    BoardUrl url;
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) throw refuse("no scheme");
    url.scheme = text.substr(0, schemeEnd);
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (url.scheme != "http" && url.scheme != "https") throw refuse("only http and https");
    std::string rest = text.substr(schemeEnd + 3);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find_first_of("/?#@") != std::string::npos) throw refuse("no user, path, query or fragment");

    std::string portText;
    if (!rest.empty() && rest.front() == '[') {
        // For "[::1]:8080" the bracket closes at index 4: the host becomes "[::1]" and the port
        // text "8080". The colons inside the brackets are thus not taken for the port's.
        const size_t close = rest.find(']');
        if (close == std::string::npos || !validIpv6(rest.substr(1, close - 1))) throw refuse("a bad IPv6 address");
        url.host = rest.substr(0, close + 1);
        const std::string after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':') throw refuse("a bad port");
        if (!after.empty()) portText = after.substr(1);
        if (!after.empty() && portText.empty()) throw refuse("a bad port");
    } else {
        const size_t colon = rest.find(':');
        // With no colon the position is npos, and substr then takes the whole rest as the host.
        url.host = rest.substr(0, colon);
        if (colon != std::string::npos) {
            portText = rest.substr(colon + 1);
            if (portText.empty()) throw refuse("a bad port");
        }
        if (!validHostName(url.host)) throw refuse("a bad host");
    }
    url.port = url.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        // At most five digits means stoi sees no more than 99999, which fits an int, so it cannot
        // throw. The range check then refuses 0 and 70000.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) throw refuse("a bad port");
        url.port = std::stoi(portText);
        if (url.port < 1 || url.port > 65535) throw refuse("a port from 1 to 65535");
    }
    // The account's token goes with every report: over the network only encrypted.
    if (url.scheme == "http" && !isLoopback(url.host)) throw refuse("plain http only to this machine; https elsewhere");
    return url;
}

}  // namespace platform
