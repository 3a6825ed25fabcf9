#pragma once
#include "session/replay/Replay.h"

namespace engine {
class World;
}

// Keeps the game's inputs as it is played, frame by frame. Each frame's pointer, keys and time
// are first brought to what the file can hold and handed back to the game in that form, so the
// game played and the game replayed see the very same numbers. Stops, marked cut, at the limits
// of a replay.
class ReplayRecorder {
public:
    explicit ReplayRecorder(ReplayHeader header) { replay_.header = std::move(header); }

    // The coming frame of `seconds`: its inputs are read off the world, kept, and set back in the
    // world as kept. Returns the frame as the game is to play it.
    ReplayFrame capture(engine::World& world, double seconds);
    // Something that happened before the coming frame.
    void note(ReplayEvent::Kind kind, int64_t value = 0, int64_t value2 = 0);

    const Replay& replay() const { return replay_; }
    size_t frames() const { return replay_.frames.size(); }

    // The frame time as kept: in ReplayFrame's units, no longer than the game's longest frame.
    static uint32_t timeUnits(double seconds);

private:
    void cut();

    Replay replay_;
    int64_t screenWidth_ = -1;
    int64_t screenHeight_ = -1;
    int64_t scale_ = -1;
};
