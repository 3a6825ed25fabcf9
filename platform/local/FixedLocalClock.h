#pragma once

#include "platform/LocalClock.h"

namespace platform {

// A clock that shows the time it is set to: tests, and the day a replay was played on.
class FixedLocalClock final : public LocalClock {
public:
    explicit FixedLocalClock(int64_t ticks = 0) : ticks_(ticks) {}

    int64_t nowTicks() const override { return ticks_; }
    void set(int64_t ticks) { ticks_ = ticks; }
    void advance(int64_t ticks) { ticks_ += ticks; }

private:
    int64_t ticks_;
};

}  // namespace platform
