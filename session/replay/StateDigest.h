#pragma once
#include <cstdint>

class GameSession;

// A hash of where the game stands: the frame, the game's state, the ball, the tower's turn, the
// profile and the random source. Two runs that agree on it every 60 frames played the same game,
// and the first digest that differs names where they parted.
class StateDigest {
public:
    static constexpr uint64_t kEveryFrames = 60;

    static uint64_t of(const GameSession& session);
};
