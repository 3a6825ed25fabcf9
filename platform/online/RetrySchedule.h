#pragma once
#include <optional>
#include <string>

namespace platform {

// When to try the board again after it did not take a report: waits that double from
// kFirstWait up to kLongestWait, never shorter than a Retry-After the board asked for.
class RetrySchedule {
public:
    static constexpr double kFirstWait = 2;
    static constexpr double kLongestWait = 300;
    // A Retry-After beyond this is the board's mistake, not a reason to stay silent for days.
    static constexpr double kLongestRetryAfter = 3600;

    bool due(double now) const { return now >= nextAt_; }
    double nextAt() const { return nextAt_; }
    // A failed try at `now`; returns the wait until the next. Failures while already waiting
    // (other reports of the same outage) do not lengthen the wait, except by a Retry-After.
    double failed(double now, std::optional<double> retryAfter);
    void succeeded() { failures_ = 0, nextAt_ = 0; }

    // Retry-After as delay-seconds; a date or anything else: none.
    static std::optional<double> parseRetryAfter(const std::string& header);

private:
    int failures_ = 0;
    double nextAt_ = 0;
};

}  // namespace platform
