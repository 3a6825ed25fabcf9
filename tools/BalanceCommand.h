#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "tools/BalanceGame.h"

struct ContentData;

// `corvalin balance`: the built-in player plays every level of a range K times, each game on a
// seed of its own (BalanceGame::seedFor), one game per child process on all the cores it may
// use, and the difficulty curve is reported as a table, and on request as CSV and as a plot.
class BalanceCommand {
public:
    static constexpr int kMaxLevel = 1000000;  // the highest level a profile can hold
    static constexpr int kMaxSeeds = 10000;
    static_assert(kMaxSeeds < int64_t(BalanceGame::kGamesPerLevel), "two levels' games would share a seed");
    static constexpr int kMaxJobs = 256;
    // Every game is listed before the first one starts; about eleven hours of play on one core.
    static constexpr int64_t kMaxGames = 1000000;

    struct Options {
        std::string levels;  // "A-B" (or "A")
        int seeds = 5;  // games a level
        std::optional<std::string> csv;
        std::optional<std::string> png;
        int jobs = 0;  // 0: every core this process may use
    };
    struct Range {
        int first = 0, last = 0;
    };

    // What is wrong with the options, in one line; the range when nothing is.
    static std::optional<std::string> check(const Options& options, Range& range);
    // The exit status: 0 done, 1 a game or a file failed (one line on err).
    static int run(const ContentData& content, const Options& options, const Range& range, std::ostream& out,
                   std::ostream& err, bool progressOnTerminal);
};
