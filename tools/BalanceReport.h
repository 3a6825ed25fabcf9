#pragma once
#include <iosfwd>
#include <optional>
#include <vector>

#include "tools/BalanceGame.h"

// The balance report's rows: one a level, means and spreads over its seeds.
class BalanceReport {
public:
    struct Row {
        int level = 0;
        int seeds = 0;
        double floors = 0, gaps = 0, deadly = 0, guards = 0, moving = 0;  // from the generator
        double firstTryShare = 0;           // 0 to 1: seeds passed without a fail
        double meanTries = 0;               // a seed not passed counts the tries it had
        // The spread of tries over the seeds, a 90% interval: their 5th and 95th percentiles,
        // linear between ranks (as a spreadsheet's PERCENTILE does).
        double triesLow = 0, triesHigh = 0;
        std::optional<double> meanSeconds;  // game time to pass, over the seeds passed
        std::optional<double> meanScore;    // score at the pass, over the seeds passed
        int unpassed = 0;                   // seeds the built-in player gave up on
        int stalled = 0;                    // of those, seeds where it stopped making progress
    };

    // Outcomes of any order and levels; rows by level.
    static std::vector<Row> rows(const std::vector<BalanceGame::Outcome>& outcomes);
    static void writeTable(std::ostream& out, const std::vector<Row>& rows);
    static void writeCsv(std::ostream& out, const std::vector<Row>& rows);
};
