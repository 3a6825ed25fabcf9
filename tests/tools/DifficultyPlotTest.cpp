#include <gtest/gtest.h>

#include "tools/DifficultyPlot.h"

// The difficulty plot marks the spread of tries around their mean.
namespace {

std::vector<BalanceReport::Row> rowsWithSpread(double low, double high) {
    std::vector<BalanceReport::Row> rows;
    for (int level = 1; level <= 5; ++level) {
        BalanceReport::Row r;
        r.level = level;
        r.seeds = 10;
        r.floors = 33;
        r.firstTryShare = 0.5;
        r.meanTries = 2;
        r.triesLow = low;
        r.triesHigh = high;
        rows.push_back(r);
    }
    return rows;
}

// Light reddish pixels: the band's tint, not the mean line's full red.
int paleRedPixels(const Canvas& c) {
    int count = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const engine::Color p = c.at(x, y);
            count += p.r > 0.9f && p.r - p.g > 0.08f && p.r - p.b > 0.08f;
        }
    return count;
}

TEST(DifficultyPlotTest, TheTriesPanelShadesTheSpreadAroundTheMean) {
    const Canvas none = DifficultyPlot::draw(rowsWithSpread(2, 2), "no spread");
    const Canvas wide = DifficultyPlot::draw(rowsWithSpread(1, 4), "from 1 to 4 tries");
    const Canvas lone = DifficultyPlot::draw({rowsWithSpread(1, 4)[0]}, "one level");
    const int base = paleRedPixels(none);
    // Tries from 1 to 4 of an axis to 4, over the panel's width: tens of thousands of pixels.
    EXPECT_GT(paleRedPixels(wide), base + 30000) << base;
    EXPECT_GT(paleRedPixels(lone), base + 500) << "a lone level gets a bar";
}

}  // namespace
