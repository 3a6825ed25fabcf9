/*
 * Checks the options of a balance run, plays the games and reports the results. check() turns the
 * level text into a Range and returns the first problem it finds; run() relies on options and a
 * range that passed it. run() lists one job per level and seed, hands the list to BalancePool, and
 * turns the outcomes into rows that feed the table, the CSV and the plot.
 */
#include "tools/BalanceCommand.h"

#include <charconv>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/desktop/PathCheck.h"
#include "platform/files/AtomicFile.h"
#include "tools/BalanceGame.h"
#include "tools/BalancePool.h"
#include "tools/BalanceReport.h"
#include "tools/DifficultyPlot.h"
#include "tools/ProgressBar.h"

namespace {

// Accepts plain decimal digits only. from_chars stops at the first other character, so the end
// test rejects 12x, and a value too big for int comes back as an error. It would accept a minus
// sign, hence the explicit test.
std::optional<int> level(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return value;
}

// Quoted and cut short; built by appending, which GCC 12's optimiser does not warn falsely about.
std::string shown(const std::string& text) {
    std::string quoted(1, '\'');
    quoted.append(text, 0, 40);
    if (text.size() > 40) quoted += "...";
    quoted += '\'';
    return quoted;
}

std::optional<std::string> writableFile(const std::string& option, const std::string& path) {
    if (auto problem = platform::outputFileProblem(path, shown(path))) return option + ": " + *problem;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BalanceCommand::check(const Options& o, Range& range) {
    const std::string& text = o.levels;
    size_t dash = text.find('-');
    std::optional<int> first = level(text.substr(0, dash));
    // Without a dash the single level is both ends, so 7 means 7-7. In 1-2-3 the second part is
    // 2-3, which level() rejects.
    std::optional<int> last = dash == std::string::npos ? first : level(text.substr(dash + 1));
    if (!first || !last) return "--levels: expected a range of levels like 1-100, got " + shown(text);
    if (*first > *last)
        return "--levels: the range " + text + " is empty (its first level comes after its last)";
    // The ends are in order by now, so testing the lower against 1 and the upper against the
    // maximum bounds both.
    if (*first < 1 || *last > kMaxLevel)
        return "--levels: levels go from 1 to " + std::to_string(kMaxLevel) + ", got " + text;
    if (o.seeds < 1 || o.seeds > kMaxSeeds)
        return "--seeds: expected 1 to " + std::to_string(kMaxSeeds) + ", got " + std::to_string(o.seeds);
    // The product is taken in 64 bits: 1000000 levels times 10000 seeds is more than a 32-bit int
    // holds.
    if (int64_t(*last - *first + 1) * o.seeds > kMaxGames)
        return "--levels, --seeds: at most " + std::to_string(kMaxGames) + " games (levels times seeds), got " +
               std::to_string(int64_t(*last - *first + 1) * o.seeds);
    if (o.jobs < 0 || o.jobs > kMaxJobs)
        return "--jobs: expected 1 to " + std::to_string(kMaxJobs) + " (or 0: every core), got " + std::to_string(o.jobs);
    if (o.csv)
        if (auto problem = writableFile("--csv", *o.csv)) return problem;
    if (o.png)
        if (auto problem = writableFile("--png", *o.png)) return problem;
    // The second write would replace the first.
    if (o.csv && o.png && platform::sameFile(*o.csv, *o.png))
        return "--csv, --png: " + shown(*o.csv) + " and " + shown(*o.png) + " are the same file";
    // The caller's range is written only when no check failed.
    range = {*first, *last};
    return std::nullopt;
}

int BalanceCommand::run(const ContentData& content, const Options& o, const Range& range, std::ostream& out,
                        std::ostream& err, bool progressOnTerminal) {
    std::vector<BalancePool::Job> jobs;
    // Jobs are grouped by level: with 3 seeds, the second game of the second level has index 1 * 3
    // + 1 = 4. The progress callback computes the same index, so the two must change together.
    for (int l = range.first; l <= range.last; ++l)
        for (int game = 1; game <= o.seeds; ++game) jobs.push_back({l, BalanceGame::seedFor(l, game)});
    const int workers = o.jobs > 0 ? o.jobs : BalancePool::availableCores();

    const size_t levels = size_t(range.last - range.first + 1);
    ProgressBar bar(err, levels, progressOnTerminal);
    // Higher levels take longer: the estimate weighs each game by its level's floor count.
    auto weight = [](int level) { return double(std::min(101, 30 + 2 * level)); };
    // The weight levels off: level 20 counts 70, level 35 counts 100, and from level 36 on it
    // stays at 101.
    double totalWork = 0;
    for (const auto& j : jobs) totalWork += weight(j.level);
    bar.update(0, 0);
    // Recounts from the whole done list on each call, so it keeps no state in between. With 3
    // seeds, two finished games of a level add to the work share but not to the levels done.
    auto progress = [&](const std::vector<bool>& done) {
        size_t levelsDone = 0;
        double work = 0;
        for (size_t l = 0; l < levels; ++l) {
            bool all = true;
            for (int s = 0; s < o.seeds; ++s) {
                size_t i = l * size_t(o.seeds) + size_t(s);
                if (done[i])
                    work += weight(jobs[i].level);
                else
                    all = false;
            }
            levelsDone += all;
        }
        bar.update(levelsDone, work / totalWork);
    };
    const BalanceGame::Limits limits;
    std::vector<BalanceGame::Outcome> outcomes;
    try {
        outcomes = BalancePool::run(
            jobs, workers, [&](const BalancePool::Job& j) { return BalanceGame::play(content, j.level, j.seed, limits); },
            progress);
    } catch (const std::exception& e) {
        // The bar writes to err too, so it is finished before the error line goes there.
        bar.finish();
        err << "corvalin: balance: " << e.what() << "\n";
        return 1;
    }
    bar.finish();

    const auto rows = BalanceReport::rows(outcomes);
    // The table goes out before the files are written, so a failed write still leaves it on out
    // although the status is 1.
    BalanceReport::writeTable(out, rows);
    try {
        if (o.csv) {
            std::ostringstream table;
            BalanceReport::writeCsv(table, rows);
            platform::AtomicFile::replace(*o.csv, table.str());
        }
        if (o.png) {
            std::string title = "Levels " + std::to_string(range.first) + "-" + std::to_string(range.last) + ", " +
                                std::to_string(o.seeds) + (o.seeds == 1 ? " seed" : " seeds") + " a level: the built-in player";
            DifficultyPlot::draw(rows, title).writePng(*o.png);
        }
    } catch (const std::exception& e) {
        err << "corvalin: balance: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
