#include "engine/util/LogRecorder.h"

#include <cstdio>

#include "engine/util/Log.h"

namespace engine {

LogRecorder::LogRecorder() {
    Log::setSink([this](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        keep(line);
    });
}

LogRecorder::~LogRecorder() { Log::setSink({}); }

void LogRecorder::keep(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    if (lines_.size() > kMaxLines) {
        lines_.pop_front();
        ++dropped_;
    }
}

LogRecorder::Lines LogRecorder::take() {
    std::lock_guard lock(mutex_);
    Lines taken;
    taken.lines.assign(lines_.begin(), lines_.end());
    taken.dropped = dropped_;
    lines_.clear();
    dropped_ = 0;
    return taken;
}

}  // namespace engine
