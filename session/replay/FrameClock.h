#pragma once
#include <cstdint>

#include "platform/LocalClock.h"

// The local clock as the game reads it: read once at the start of each frame, so that every
// reading within a frame agrees and a replay can give the game the same day at the same frame.
class FrameClock final : public platform::LocalClock {
public:
    explicit FrameClock(const platform::LocalClock& source) : source_(source), ticks_(source.nowTicks()) {}

    int64_t nowTicks() const override { return ticks_; }
    // A new frame: reads the source; true when the local day changed since the last reading.
    bool latch() {
        const int64_t before = ticks_;
        ticks_ = source_.nowTicks();
        return platform::dayIndex(ticks_) != platform::dayIndex(before);
    }

private:
    const platform::LocalClock& source_;
    int64_t ticks_;
};
