/*
 * Feeds hand-made outcomes to BalanceReport and checks the rows it builds and the text it writes
 * from them. One test compares the percentiles computed by rows(), the other looks for them in the
 * CSV and the table.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/BalanceReport.h"

// The balance report's statistics over a level's seeds, on games made up by hand.
namespace {

// Fields other than level, tries and passed keep their defaults.
std::vector<BalanceGame::Outcome> gamesWithTries(int level, const std::vector<int>& tries) {
    std::vector<BalanceGame::Outcome> games;
    for (int t : tries) {
        BalanceGame::Outcome o;
        o.level = level;
        o.tries = t;
        o.passed = true;
        games.push_back(o);
    }
    return games;
}

TEST(BalanceReportTest, TheSpreadOfTriesIsTheirFifthToNinetyFifthPercentile) {
    struct Case {
        std::vector<int> tries;
        double low, high;
    };
    // The percentile sits at position p * (n - 1) of the sorted tries: for 1, 1, 1, 2, 4 the 95th
    // is at 0.95 * 4 = 3.8, giving 2 + 0.8 * (4 - 2) = 3.6.
    const std::vector<Case> cases = {
        {{3}, 3, 3},                                // one seed: no spread
        {{7, 2}, 2.25, 6.75},                       // linear between the two
        {{1, 4, 1, 2, 1}, 1, 3.6},                  // in any order
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.45, 9.55},
    };
    for (const Case& c : cases) {
        const auto rows = BalanceReport::rows(gamesWithTries(5, c.tries));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].triesLow, c.low) << ::testing::PrintToString(c.tries);
        EXPECT_DOUBLE_EQ(rows[0].triesHigh, c.high) << ::testing::PrintToString(c.tries);
    }
    // Each level has its own spread, however the games come.
    auto games = gamesWithTries(2, {1, 1, 1});
    // Inserting after the first element puts the level 1 games among those of level 2, with tries
    // 1, 9, 5, 1, 1; the rows must still come grouped and in level order.
    for (const auto& g : gamesWithTries(1, {5, 9})) games.insert(games.begin() + 1, g);
    const auto rows = BalanceReport::rows(games);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].triesLow, 5.2);
    EXPECT_DOUBLE_EQ(rows[0].triesHigh, 8.8);
    EXPECT_DOUBLE_EQ(rows[1].triesLow, 1);
    EXPECT_DOUBLE_EQ(rows[1].triesHigh, 1);
}

TEST(BalanceReportTest, TheTableAndTheCsvShowTheSpreadBesideTheMeanTries) {
    const auto rows = BalanceReport::rows(gamesWithTries(7, {1, 4, 1, 2, 1}));
    std::ostringstream csv, table;
    BalanceReport::writeCsv(csv, rows);
    BalanceReport::writeTable(table, rows);
    std::istringstream csvLines(csv.str());
    std::string header, row;
    std::getline(csvLines, header);
    std::getline(csvLines, row);
    EXPECT_NE(header.find(",mean_tries,tries_p5,tries_p95,mean_seconds_to_pass,"), std::string::npos) << header;
    // The mean is (1 + 4 + 1 + 2 + 1) / 5 = 1.8. The CSV prints four decimals, the table two for
    // the mean and one for the spread.
    EXPECT_NE(row.find(",1.8000,1.0000,3.6000,"), std::string::npos) << row;
    EXPECT_NE(table.str().find(" 1.80   1.0-3.6 "), std::string::npos) << table.str();
    EXPECT_NE(table.str().find(" tries    5%-95% "), std::string::npos) << table.str();
}

}  // namespace
