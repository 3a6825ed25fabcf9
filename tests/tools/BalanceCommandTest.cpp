/*
 * Runs the built corvalin program through the shell and judges it from outside, by its exit
 * status, its two output streams and the files it writes. The fixture gives the tests a scratch
 * folder and a call that captures one run; the free helpers read single figures out of the CSV or
 * count the gaps in a printed tower. The tests go from refused arguments, through equal results
 * for different worker counts, to whether the figures agree with the towers and react to harder
 * content.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"

// `corvalin balance` through the real binary: its arguments, its determinism, what it measures.
namespace {

// The status is -1 unless the shell command ended with a normal exit.
struct Outcome {
    int status = -1;
    std::string out, err;
};

class BalanceCommandTest : public ::testing::Test {
protected:
    BalanceCommandTest() : dir(std::filesystem::temp_directory_path() / ("corvalin-balance-" + std::to_string(getpid()))) {
        // Process ids come round again, so a folder left by an earlier run is cleared before use.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~BalanceCommandTest() override { std::filesystem::remove_all(dir); }

    // The arguments go into a shell line as they stand, so the shell splits them at spaces. Both
    // streams are redirected to files that the next call overwrites, which is why their text is
    // copied into the Outcome here.
    Outcome corvalin(const std::string& arguments) {
        const auto out = dir / "out.txt", err = dir / "err.txt";
        int status = std::system((std::string(CORVALIN_BINARY) + " " + arguments + " >" + out.string() + " 2>" + err.string()).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string path(const std::string& name) { return (dir / name).string(); }

    std::filesystem::path dir;
};

TEST_F(BalanceCommandTest, BadArgumentsAreOneLineAndExitTwo) {
    struct Case {
        std::string arguments, message;
    };
    // Two cases are less plain than they look: 99999999999 does not fit an int, so it is reported
    // as unreadable and not as out of range, and 1-200001 breaks the limit on games through the
    // default of 5 seeds, 200001 * 5 = 1000005.
    const std::vector<Case> cases = {
        {"--levels 9-3", "corvalin: --levels: the range 9-3 is empty (its first level comes after its last)\n"},
        {"--levels 1-3 --seeds 0", "corvalin: --seeds: expected 1 to 10000, got 0\n"},
        {"--levels 999990-1000001", "corvalin: --levels: levels go from 1 to 1000000, got 999990-1000001\n"},
        {"--levels 0-3", "corvalin: --levels: levels go from 1 to 1000000, got 0-3\n"},
        {"--levels 1-99999999999", "corvalin: --levels: expected a range of levels like 1-100, got '1-99999999999'\n"},
        {"--levels ten", "corvalin: --levels: expected a range of levels like 1-100, got 'ten'\n"},
        {"--levels 1-3 --jobs 999", "corvalin: --jobs: expected 1 to 256 (or 0: every core), got 999\n"},
        // Within each range, but every game is listed before the first starts: far too many to hold.
        {"--levels 1-1000000 --seeds 10000",
         "corvalin: --levels, --seeds: at most 1000000 games (levels times seeds), got 10000000000\n"},
        {"--levels 1-200001", "corvalin: --levels, --seeds: at most 1000000 games (levels times seeds), got 1000005\n"},
        {"--levels 1-3 --csv /nonexistent-corvalin/x.csv",
         "corvalin: --csv: cannot write '/nonexistent-corvalin/x.csv': no such folder\n"},
        {"--levels 1-3 --png " + std::filesystem::temp_directory_path().string(), "is a folder\n"},
    };
    for (const Case& c : cases) {
        Outcome o = corvalin("balance " + c.arguments);
        EXPECT_EQ(o.status, 2) << c.arguments;
        EXPECT_EQ(o.out, "") << c.arguments;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.arguments << ": " << o.err;
        // Only the end of the message is compared, because the --png case names a temporary folder
        // that can differ between machines. The size test comes first so that the subtraction
        // cannot wrap below zero.
        EXPECT_TRUE(o.err.size() >= c.message.size() && o.err.compare(o.err.size() - c.message.size(), c.message.size(), c.message) == 0)
            << c.arguments << ": " << o.err;
    }
    // Missing --levels and a --seeds that is no number are the command line's own errors.
    for (const char* arguments : {"balance", "balance --levels 1-3 --seeds many"}) {
        Outcome o = corvalin(arguments);
        EXPECT_EQ(o.status, 2) << arguments;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << arguments << ": " << o.err;
    }
}

TEST_F(BalanceCommandTest, TheSameArgumentsGiveTheSameNumbersWhateverTheWorkers) {
    Outcome one = corvalin("balance --levels 20-23 --seeds 3 --jobs 1 --csv " + path("one.csv") + " --png " + path("curve.png"));
    ASSERT_EQ(one.status, 0) << one.err;
    Outcome four = corvalin("balance --levels 20-23 --seeds 3 --jobs 4 --csv " + path("four.csv"));
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(one.out, four.out);
    EXPECT_EQ(read(dir / "one.csv"), read(dir / "four.csv"));

    // A header and a row a level, the same rows in the CSV.
    std::istringstream table(one.out), csv(read(dir / "one.csv"));
    std::vector<std::string> rows, csvRows;
    for (std::string line; std::getline(table, line);) rows.push_back(line);
    for (std::string line; std::getline(csv, line);) csvRows.push_back(line);
    ASSERT_EQ(rows.size(), 5u) << one.out;
    ASSERT_EQ(csvRows.size(), 5u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(csvRows[0].rfind("level,seeds,floors,gaps,deadly,guards,moving,first_try_share,mean_tries,", 0), 0u);
    for (int i = 1; i <= 4; ++i) {
        // The level is right-aligned in six characters: row 1 begins with four spaces and 20.
        EXPECT_EQ(rows[size_t(i)].substr(0, 6), std::string(4, ' ') + std::to_string(19 + i));
        EXPECT_EQ(csvRows[size_t(i)].rfind(std::to_string(19 + i) + ",3,", 0), 0u) << csvRows[size_t(i)];
    }
    // Levels 20 and 21 differ in floor count (69, 73): the generator's columns come from the towers.
    EXPECT_EQ(csvRows[1].rfind("20,3,69.00,", 0), 0u) << csvRows[1];
    EXPECT_EQ(csvRows[2].rfind("21,3,73.00,", 0), 0u) << csvRows[2];

    const std::string png = read(dir / "curve.png");
    // The size is asserted first, since substr throws when its start lies beyond the end of the
    // string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(one.err.find("4/4 levels"), std::string::npos) << "the progress reaches the end: " << one.err;
}

// A row of the CSV: the column of that name.
double column(const std::string& csv, int row, const std::string& name) {
    // Row 0 is the header, so row 1 is the first level of the range. A missing row or name gives
    // -1; a cell that does not start with a number makes std::stod throw.
    std::istringstream lines(csv);
    std::vector<std::vector<std::string>> cells;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
        cells.push_back(fields);
    }
    if (cells.size() <= size_t(row)) return -1;
    for (size_t i = 0; i < cells[0].size(); ++i)
        if (cells[0][i] == name) return std::stod(cells[size_t(row)].at(i));
    return -1;
}

// Gaps in the tower `corvalin tower` prints, the target floor left out as the report does.
int towerGaps(const std::string& json) {
    // parse throws on text that is not JSON, so the caller asserts the exit status first.
    const nlohmann::json tower = nlohmann::json::parse(json);
    int gaps = 0;
    for (const auto& floor : tower["floors"]) {
        if (floor.value("target", false)) continue;
        for (const auto& slot : floor["slots"]) gaps += slot.is_null();
    }
    return gaps;
}

TEST_F(BalanceCommandTest, EveryLevelPlaysTowersOfItsOwnAndARowCanBeReplayed) {
    // Levels 1 and 2 have the same parameters (33 floors): on shared seeds they played alike.
    Outcome o = corvalin("balance --levels 1-2 --seeds 3 --csv " + path("twins.csv"));
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string csv = read(dir / "twins.csv");
    // With equal floor counts, a difference found below comes from the towers or the play on them,
    // not from the height of the level.
    ASSERT_EQ(column(csv, 1, "floors"), column(csv, 2, "floors")) << csv;
    bool differ = false;
    for (const char* name : {"gaps", "deadly", "mean_tries", "mean_seconds_to_pass"})
        differ = differ || column(csv, 1, name) != column(csv, 2, name);
    EXPECT_TRUE(differ) << csv;

    // The K-th game of level L plays seed L * 100000 + K: level 2's three towers, by hand.
    int gaps = 0;
    for (const char* seed : {"200001", "200002", "200003"}) {
        Outcome tower = corvalin(std::string("tower --level 2 --seed ") + seed);
        ASSERT_EQ(tower.status, 0) << tower.err;
        gaps += towerGaps(tower.out);
    }
    // The CSV rounds to two decimals, so the mean may be off by half a hundredth: 100 gaps over
    // three towers are 33.333..., written as 33.33.
    EXPECT_NEAR(column(csv, 2, "gaps"), gaps / 3.0, 0.005) << csv;
}

TEST_F(BalanceCommandTest, MoreDeadlyGuardsLowerTheFirstTryShare) {
    // The guard budget at its most: twice the deadly walls on the random floors of level 50.
    nlohmann::json harder;
    std::ifstream(ContentLoader::defaultPath()) >> harder;
    harder["stage"]["vguardInitLevel"] = 1;
    harder["stage"]["vguardInitNum"] = 200;
    harder["stage"]["stepVGuardLevel"] = 1000;
    harder["stage"]["vguardNumLimit"] = 200;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program opens it.
    std::ofstream(dir / "harder.json") << harder.dump();

    Outcome plain = corvalin("balance --levels 50 --seeds 8 --csv " + path("plain.csv"));
    // Seeds depend on level and game alone, so both runs play seeds 5000001 to 5000008 and differ
    // only in content.
    Outcome hard = corvalin("--content " + path("harder.json") + " balance --levels 50 --seeds 8 --csv " + path("hard.csv"));
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(hard.status, 0) << hard.err;
    const std::string a = read(dir / "plain.csv"), b = read(dir / "hard.csv");
    EXPECT_GT(column(b, 1, "guards"), 1.5 * column(a, 1, "guards")) << a << b;
    EXPECT_LT(column(b, 1, "first_try_share"), column(a, 1, "first_try_share")) << a << b;
    EXPECT_GT(column(b, 1, "mean_tries"), column(a, 1, "mean_tries")) << a << b;
}

}  // namespace
