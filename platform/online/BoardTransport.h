#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/online/BoardUrl.h"

namespace platform {

struct BoardRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string path;    // with its query
    std::string body;    // JSON, for a post
    std::string bearer;  // the player's token, or empty; only ever put in the Authorization header
};

struct BoardResponse {
    int status = 0;  // 0: no answer (no connection, a time-out)
    std::string body;
    std::string retryAfter;  // the Retry-After header as sent, or empty
    std::string failure;     // why there was no answer
};

// How the game reaches the online leaderboard: requests go off the game thread (a worker thread
// on the desktop, the browser's fetch on the page) and their answers wait until deliverReady,
// which the service calls at the start of a frame. Game thread only.
class BoardTransport {
public:
    using Done = std::function<void(const BoardResponse&)>;

    virtual ~BoardTransport() = default;
    // Never waits on the network.
    virtual void send(BoardRequest request, Done done) = 0;
    // Runs the answers that have come since the last call, in the order they came; returns how
    // many ran. Answers that come meanwhile wait for the next call.
    virtual size_t deliverReady() = 0;
};

// The platform's own transport to the board at url (desktop/ or web/).
std::unique_ptr<BoardTransport> makeBoardTransport(const BoardUrl& url);

}  // namespace platform
