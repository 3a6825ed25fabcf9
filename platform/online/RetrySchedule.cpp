/*
 * Works out when the next try may be made, from the number of failures so far and the board's own
 * Retry-After.
 */
#include "platform/online/RetrySchedule.h"

#include <algorithm>
#include <cctype>

namespace platform {

double RetrySchedule::failed(double now, std::optional<double> retryAfter) {
    double at = nextAt_;
    if (now >= nextAt_) {
        double wait = kFirstWait;
        // With no earlier failure the wait is 2 s, after one 4 s, after seven 256 s; the eighth
        // doubling gives 512, which is cut to 300.
        for (int i = 0; i < failures_ && wait < kLongestWait; ++i) wait *= 2;
        at = now + std::min(wait, kLongestWait);
        ++failures_;
    }
    if (retryAfter) at = std::max(at, now + std::min(*retryAfter, kLongestRetryAfter));
    nextAt_ = at;
    return nextAt_ - now;
}

std::optional<double> RetrySchedule::parseRetryAfter(const std::string& header) {
    // At most nine digits, so the number fits even a 32-bit long and stol cannot overflow.
    if (header.empty() || header.size() > 9 ||
        !std::all_of(header.begin(), header.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return double(std::stol(header));
}

}  // namespace platform
