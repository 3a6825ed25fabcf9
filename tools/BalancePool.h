#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "tools/BalanceGame.h"

// Plays games side by side, one child process per game. The game's singletons (the
// configuration, the profile, the screen manager, the shared random source, the game state) are
// one per process, so a process of its own gives each game a clean copy of them, and a game that
// crashes takes only itself down. The parent only forks and reads: it never starts a game.
class BalancePool {
public:
    struct Job {
        int level;
        uint64_t seed;
    };
    using Play = std::function<BalanceGame::Outcome(const Job&)>;
    using Progress = std::function<void(const std::vector<bool>& done)>;

    // Outcomes in the order of the jobs, whatever order they finish in. Throws std::runtime_error
    // naming the level and seed of a game that failed (after stopping the others).
    static std::vector<BalanceGame::Outcome> run(const std::vector<Job>& jobs, int workers, const Play& play,
                                                 const Progress& progress = {});

    // The cores this process may run on (taskset and cgroups included).
    static int availableCores();
};
