#pragma once
#include <cstdint>

struct ContentData;

// One level played by the built-in player in this process, on a profile of its own kept in
// memory: the tower's make-up from the generator, and how the play went.
class BalanceGame {
public:
    struct Limits {
        int tries = 10;                        // fails before the level counts as not passed
        int64_t frames = 60LL * 60 * 10;       // ten minutes of game time
        int64_t stallFrames = 60LL * 60;       // a minute without progress (the session's ProgressWatch)
    };
    // Plain data: it crosses a pipe from the child process that played it.
    struct Outcome {
        int level = 0;
        uint64_t seed = 0;
        // The tower `corvalin tower --level L --seed S` shows.
        int floors = 0, gaps = 0, deadly = 0, guards = 0, moving = 0;
        bool passed = false;
        bool stalled = false;    // given up: the built-in player made no progress
        int tries = 0;           // tries started: each fail ends one; a continue counts as a new try
        double seconds = 0;      // game time from PLAY to the pass (or to giving up)
        int score = 0;           // at the pass
    };

    // The seed of a level's K-th game in the balance report: level × 100000 + K, so that every
    // level gets towers of its own and a row's games can be replayed by hand
    // (`corvalin tower --level 40 --seed 4000003` is the third game of level 40).
    static constexpr uint64_t kGamesPerLevel = 100000;
    static uint64_t seedFor(int level, int game);

    static Outcome play(const ContentData& content, int level, uint64_t seed, const Limits& limits);
};
