/*
 * Sends each line to one place: the calling thread's active LogCapture if there is one, else the
 * sink, else a standard stream. error skips the sink and goes straight to standard error.
 */
#include "engine/util/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
// Per thread, so a capture does not see lines logged on other threads.
thread_local LogCapture* activeCapture = nullptr;
}  // namespace

void Log::line(const std::string& text) {
    if (activeCapture) {
        activeCapture->lines.push_back(text);
        return;
    }
    if (currentSink()) {
        currentSink()(text);
        return;
    }
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Log::error(const std::string& text) {
    if (activeCapture) {
        activeCapture->lines.push_back(text);
        return;
    }
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Log::setSink(Sink sink) { currentSink() = std::move(sink); }

// Captures nest through previous_, so they must end in reverse order of creation, on the thread
// that made them.
LogCapture::LogCapture() : previous_(activeCapture) { activeCapture = this; }
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
