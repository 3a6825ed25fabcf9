#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/GameThreadQueue.h"
#include "platform/online/BoardTransport.h"

namespace httplib {
class Client;
}

namespace platform {

// The desktop's way to the board: one worker thread sends the requests in turn with an HTTP
// client of its own; the answers wait in a queue for the game thread's deliverReady. Closing it
// cuts a request in flight short, and its answer and those still waiting are dropped.
class HttpBoardTransport final : public BoardTransport {
public:
    // A board that does not answer is taken as offline after these, not waited on for minutes.
    static constexpr int kConnectSeconds = 3;
    static constexpr int kReadSeconds = 10;

    explicit HttpBoardTransport(const BoardUrl& url);
    ~HttpBoardTransport() override;
    HttpBoardTransport(const HttpBoardTransport&) = delete;
    HttpBoardTransport& operator=(const HttpBoardTransport&) = delete;

    void send(BoardRequest request, Done done) override;
    size_t deliverReady() override { return answers_.runPending(); }

private:
    void work();
    BoardResponse perform(const BoardRequest& request);

    std::unique_ptr<httplib::Client> client_;  // the worker's, but for stop()
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<BoardRequest, Done>> requests_;
    bool stopping_ = false;
    GameThreadQueue answers_{"board answer"};
    std::thread worker_;
};

}  // namespace platform
