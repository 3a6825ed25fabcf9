/*
 * Folds the outcomes of played seeds into one row a level, then prints such rows as an aligned
 * text table or as CSV. rows() groups the outcomes, sums straight into the row's own fields and
 * divides them once the group is read; the writers only format, so one result can go to both.
 * Layout figures and tries average over all seeds of a level, but time and score only over the
 * passed ones, so those two can be absent. No state is kept between calls.
 */
#include "tools/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

namespace {

std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string optionalFixed(const std::optional<double>& value, int decimals, const char* none) {
    return value ? fixed(*value, decimals) : none;
}

// The value below which `share` of the values lie, linear between the two nearest ranks.
double triesPercentile(const std::vector<double>& sorted, double share) {
    // The list must be sorted and not empty, as size() - 1 would wrap round at zero. For 1, 1, 2,
    // 3, 8 and a share of 0.95, at is 3.8, giving 3 + 0.8 * (8 - 3) = 7.
    const double at = share * double(sorted.size() - 1);
    const size_t below = size_t(at);
    // The last rank, or a lone value, has no upper neighbour to lean towards.
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (at - double(below)) * (sorted[below + 1] - sorted[below]);
}

}  // namespace

std::vector<BalanceReport::Row> BalanceReport::rows(const std::vector<BalanceGame::Outcome>& outcomes) {
    // The ordered map yields levels ascending, and a level exists only once an outcome is pushed,
    // so no group is empty below. The pointers borrow from outcomes.
    std::map<int, std::vector<const BalanceGame::Outcome*>> byLevel;
    for (const auto& o : outcomes) byLevel[o.level].push_back(&o);
    std::vector<Row> rows;
    for (const auto& [level, games] : byLevel) {
        Row r;
        r.level = level;
        r.seeds = int(games.size());
        double seconds = 0, score = 0;
        int passed = 0, firstTry = 0;
        std::vector<double> tries;
        for (const BalanceGame::Outcome* o : games) {
            tries.push_back(o->tries);
            r.floors += o->floors;
            r.gaps += o->gaps;
            r.deadly += o->deadly;
            r.guards += o->guards;
            r.moving += o->moving;
            r.meanTries += o->tries;
            // Tries and layout are already added by now; skipping the rest keeps a failed seed out
            // of the time and score sums.
            if (!o->passed) {
                ++r.unpassed;
                r.stalled += o->stalled;
                continue;
            }
            ++passed;
            firstTry += o->tries == 1;
            seconds += o->seconds;
            score += o->score;
        }
        const double n = double(r.seeds);
        r.floors /= n;
        r.gaps /= n;
        r.deadly /= n;
        r.guards /= n;
        r.moving /= n;
        r.meanTries /= n;
        std::sort(tries.begin(), tries.end());
        r.triesLow = triesPercentile(tries, 0.05);
        r.triesHigh = triesPercentile(tries, 0.95);
        r.firstTryShare = double(firstTry) / n;
        // With no pass the optionals stay empty, which avoids dividing by zero and prints as "-"
        // in the table and as an empty field in the CSV.
        if (passed > 0) {
            r.meanSeconds = seconds / passed;
            r.meanScore = score / passed;
        }
        rows.push_back(r);
    }
    return rows;
}

void BalanceReport::writeTable(std::ostream& out, const std::vector<Row>& rows) {
    char line[256];
    std::snprintf(line, sizeof line, "%6s %6s %6s %6s %6s %6s %9s %6s %9s %9s %7s %8s %7s\n", "level", "floors", "gaps",
                  "deadly", "guards", "moving", "first-try", "tries", "5%-95%", "time (s)", "score", "unpassed", "stalled");
    out << line;
    for (const Row& r : rows) {
        const std::string spread = fixed(r.triesLow, 1) + "-" + fixed(r.triesHigh, 1);
        // Widths must match the header's: the share takes 8 characters plus its percent sign,
        // filling the 9 of "first-try".
        std::snprintf(line, sizeof line, "%6d %6s %6s %6s %6s %6s %8s%% %6s %9s %9s %7s %8d %7d\n", r.level, fixed(r.floors, 1).c_str(),
                      fixed(r.gaps, 1).c_str(), fixed(r.deadly, 1).c_str(), fixed(r.guards, 1).c_str(),
                      fixed(r.moving, 1).c_str(), fixed(r.firstTryShare * 100, 0).c_str(), fixed(r.meanTries, 2).c_str(),
                      spread.c_str(), optionalFixed(r.meanSeconds, 1, "-").c_str(), optionalFixed(r.meanScore, 0, "-").c_str(),
                      r.unpassed, r.stalled);
        out << line;
    }
}

void BalanceReport::writeCsv(std::ostream& out, const std::vector<Row>& rows) {
    // The names must keep the order of the fields streamed below. The share stays 0 to 1 here,
    // while the table shows percent.
    out << "level,seeds,floors,gaps,deadly,guards,moving,first_try_share,mean_tries,tries_p5,tries_p95,"
           "mean_seconds_to_pass,mean_score,unpassed,stalled\n";
    for (const Row& r : rows)
        out << r.level << ',' << r.seeds << ',' << fixed(r.floors, 2) << ',' << fixed(r.gaps, 2) << ',' << fixed(r.deadly, 2)
            << ',' << fixed(r.guards, 2) << ',' << fixed(r.moving, 2) << ',' << fixed(r.firstTryShare, 4) << ','
            << fixed(r.meanTries, 4) << ',' << fixed(r.triesLow, 4) << ',' << fixed(r.triesHigh, 4) << ','
            << optionalFixed(r.meanSeconds, 3, "") << ',' << optionalFixed(r.meanScore, 2, "") << ',' << r.unpassed << ','
            << r.stalled << '\n';
}
