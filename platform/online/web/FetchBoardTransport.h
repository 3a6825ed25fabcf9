#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/online/BoardTransport.h"

namespace platform {

// The page's way to the board: the browser's fetch, asynchronous on the page's one thread. Its
// callbacks come between frames; they only keep the answer, which deliverReady hands to the game
// at the start of the next frame. Closing it drops the answers still to come.
class FetchBoardTransport final : public BoardTransport {
public:
    static constexpr unsigned kTimeoutMs = 10000;

    explicit FetchBoardTransport(const BoardUrl& url) : origin_(url.origin()) {}
    ~FetchBoardTransport() override;

    void send(BoardRequest request, Done done) override;
    size_t deliverReady() override;

    struct InFlight;  // one fetch: what the browser reads until it has answered

private:
    std::string origin_;
    // Shared with the fetches in flight, which outlive a closed transport and find it gone.
    std::shared_ptr<std::vector<std::function<void()>>> ready_ = std::make_shared<std::vector<std::function<void()>>>();
};

}  // namespace platform
