#pragma once
#include <chrono>
#include <cstddef>
#include <iosfwd>

// A progress bar on a terminal (redrawn in place), or a line at each tenth when the stream is a
// file or a pipe, so a log keeps a readable trace.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, size_t total, bool terminal);
    // done of total levels; the estimate comes from the share of work done so far (0 to 1).
    void update(size_t done, double workDone);
    void finish();

private:
    std::ostream& out_;
    size_t total_;
    bool terminal_;
    int lastTenth_ = -1;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
