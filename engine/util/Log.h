#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The game's log: plain lines, no levels. Lines go to standard output unless a test or the
// app installs another sink; failures the player must hear of (a save that did not happen) go
// to standard error. A LogCapture collects both.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    static void line(const std::string& text);
    static void error(const std::string& text);
    static void setSink(Sink sink);  // an empty sink restores standard output
};

// Collects log lines while alive (tests), then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    bool contains(const std::string& text) const;

private:
    LogCapture* previous_;
};

}  // namespace engine
