#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Hands work from other threads (the ad networks' own) to the game thread: posted from any
// thread, run on the game thread at the start of a frame, in the order posted. A failure inside
// one task is logged in one line and the others still run: nothing reaches the game loop.
class GameThreadQueue {
public:
    explicit GameThreadQueue(std::string what = "task") : what_(std::move(what)) {}

    void post(std::function<void()> task);
    // Runs what was posted before the call; tasks posted meanwhile wait for the next frame.
    // Game thread only. Returns how many ran.
    size_t runPending();

private:
    std::string what_;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;  // game thread only
};

}  // namespace platform
