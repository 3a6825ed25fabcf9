#pragma once
#include <string>
#include <vector>

#include "tools/BalanceReport.h"
#include "tools/Canvas.h"

// The difficulty curve as a picture: first-try pass share, mean tries (with the band of their
// 5th to 95th percentiles) and floor count against the level, one panel each over a shared
// level axis, every axis labelled.
class DifficultyPlot {
public:
    static Canvas draw(const std::vector<BalanceReport::Row>& rows, const std::string& title);
};
