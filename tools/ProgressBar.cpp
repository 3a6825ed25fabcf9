/*
 * Reports progress with an estimate of the time left, either by redrawing one terminal line or by
 * adding a log line when another tenth is reached. The clock starts at construction, so create it
 * right before the work; call finish() last to clear the bar.
 */
#include "tools/ProgressBar.h"

#include <cmath>
#include <ostream>
#include <string>

ProgressBar::ProgressBar(std::ostream& out, size_t total, bool terminal) : out_(out), total_(total), terminal_(terminal) {}

void ProgressBar::update(size_t done, double workDone) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // `done` must not exceed the total, or the count of dots below would go negative. A total of 0
    // counts as complete.
    const double share = total_ > 0 ? double(done) / double(total_) : 1;
    std::string left = "?";
    // Assumes the remaining work runs at the pace so far: 30 s for 0.25 of it leaves 30 * 0.75 /
    // 0.25 = 90 s.
    if (workDone > 0) left = std::to_string(int(std::lround(elapsed * (1 - workDone) / workDone))) + " s";
    const std::string counts = std::to_string(done) + "/" + std::to_string(total_) + " levels, " + left + " left";
    if (!terminal_) {
        int tenth = int(share * 10);
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        out_ << "balance: " << counts << std::endl;
        return;
    }
    constexpr int kWidth = 30;
    int filled = int(share * kWidth);
    // The trailing spaces wipe leftovers when the text gets shorter, as from "100 s" to "99 s".
    out_ << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(kWidth - filled), '.') << "] " << counts
         << "   " << std::flush;
    drawn_ = true;
}

void ProgressBar::finish() {
    if (drawn_) out_ << "\r" << std::string(80, ' ') << "\r" << std::flush;
}
