#pragma once
#include <cstddef>
#include <optional>

#include "session/Hands.h"
#include "session/replay/Replay.h"

class GameSession;
namespace platform {
class FixedLocalClock;
}

// Plays a replay's inputs into a session made from its header: before each frame its events
// (back, away, the screen, the clock's day), then its pointer and keys; the frame's time is the
// recorded one, whoever runs the frames.
class ReplayHands final : public Hands {
public:
    // `clock` is the session's clock source, set at each recorded change of day.
    ReplayHands(GameSession& session, const Replay& replay, platform::FixedLocalClock& clock);

    bool beforeFrame() override;
    std::optional<double> frameSeconds() const override;

    size_t framesPlayed() const { return next_; }
    bool done() const { return next_ >= replay_.frames.size(); }

private:
    void play(const ReplayEvent& event);

    GameSession& session_;
    const Replay& replay_;
    platform::FixedLocalClock& clock_;
    size_t next_ = 0;
    size_t nextEvent_ = 0;
};
