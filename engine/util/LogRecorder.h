#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Keeps a copy of every log line written while it is alive, from whichever thread writes it;
// the lines still go to standard output. Made before the game, it also holds the lines of the
// game's start-up (the ad networks' first lines), which a script's `print log` must show.
class LogRecorder {
public:
    static constexpr size_t kMaxLines = 10000;  // kept between two takes; older ones are dropped

    struct Lines {
        std::vector<std::string> lines;
        size_t dropped = 0;  // older lines that did not fit
    };

    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The lines written since the last take, oldest first.
    Lines take();

private:
    void keep(const std::string& line);

    std::mutex mutex_;
    std::deque<std::string> lines_;
    size_t dropped_ = 0;
};

}  // namespace engine
