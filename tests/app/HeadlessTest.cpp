/*
 * Runs the game with no window and judges it by what it leaves behind. The first three tests start
 * the built binary as a process of its own and look at its exit status, printed lines or saved
 * prefs.json; the last drives a GameSession through HeadlessRunner inside the test process and
 * reads the runner's text. The profile folders carry the process id, so suites running at the same
 * time keep apart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "content/ContentLoader.h"
#include "session/GameSession.h"
#include "session/HeadlessRunner.h"

namespace {

// Gathers both output streams and hands back the raw wait status of pclose: 0 means a normal exit
// with code 0, other codes need WEXITSTATUS (on Linux code 2 arrives as 512).
std::string runCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    status = pclose(pipe);
    return out;
}

TEST(HeadlessGameTest, PlaysLevelsAndKeepsTheProgressInTheProfile) {
    auto dir = std::filesystem::temp_directory_path() / ("corvalin-headless-" + std::to_string(getpid()));
    // A profile left by an earlier process with the same id would move the starting level and
    // spoil the counts below.
    std::filesystem::remove_all(dir);
    int status = 0;
    std::string out = runCommand(std::string(CORVALIN_BINARY) + " --headless --autoplay --levels 2 --seed 1 --profile-dir " +
                                     dir.string(), status);
    EXPECT_EQ(status, 0) << out;
    std::regex line(R"(level (\d+) (passed|failed) score (\d+) frames (\d+))");
    int passed = 0;
    // Adds 1 for a passed line and 0 for a failed one, so retries on the way do no harm.
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) passed += (*it)[2] == "passed";
    EXPECT_EQ(passed, 2) << out;
    std::ifstream prefs(dir / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    // The progress is JSON kept as a string inside the JSON of prefs.json, hence the backslashes
    // before its quotes.
    EXPECT_NE(text.str().find("\\\"level\\\":2"), std::string::npos) << "saved at shutdown: " << text.str();

    // The next run goes on from level 3.
    out = runCommand(std::string(CORVALIN_BINARY) + " --headless --autoplay --levels 1 --seed 2 --profile-dir " + dir.string(),
                     status);
    EXPECT_NE(out.find("level 3 passed"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessGameTest, FramesLimitEndsTheRunAndBadArgumentsExitTwo) {
    int status = 0;
    auto dir = std::filesystem::temp_directory_path() / ("corvalin-frames-" + std::to_string(getpid()));
    runCommand(std::string(CORVALIN_BINARY) + " --headless --frames 30 --profile-dir " + dir.string(), status);
    EXPECT_EQ(status, 0);
    runCommand(std::string(CORVALIN_BINARY) + " --headless --frames -3", status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessGameTest, AStopSignalSavesTheProfileAndExitsCleanly) {
    auto dir = std::filesystem::temp_directory_path() / ("corvalin-signal-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    for (int signal : {SIGTERM, SIGINT}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            execl(CORVALIN_BINARY, CORVALIN_BINARY, "--headless", "--autoplay", "--profile-dir", dir.c_str(), nullptr);
            // Reached only if execl fails; _exit skips the exit handlers and buffers copied from
            // the test process, and 127 fails the check for 0.
            _exit(127);
        }
        // Wait for the store to exist: the game is running.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "prefs.lock"); ++i) usleep(10000);
        usleep(200000);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        // A signal left unhandled would kill the child, and WIFEXITED would be false.
        EXPECT_TRUE(WIFEXITED(status)) << "signal " << signal;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signal;
        std::ifstream prefs(dir / "prefs.json");
        std::stringstream text;
        text << prefs.rdbuf();
        EXPECT_NE(text.str().find("gdata"), std::string::npos) << "signal " << signal;
    }
    std::filesystem::remove_all(dir);
}

// The built-in player is the game's demo: it must clear the first twenty levels, each within
// three attempts, whatever the towers.
class BuiltInPlayerTest : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInPlayerTest, ClearsLevelsOneToTwentyEachWithinThreeAttempts) {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    GameSession::Options options;
    options.seed = uint64_t(GetParam());
    GameSession session(content, options);
    std::ostringstream out;
    HeadlessRunner runner(session, true, {20, 60 * 60 * 30}, out);
    runner.run();
    ASSERT_EQ(runner.levelsPassed(), 20) << out.str();
    std::istringstream lines(out.str());
    std::string word, result;
    int level = 0, failsHere = 0, worst = 0;
    while (lines >> word >> level >> result) {
        std::getline(lines, word);
        // Counts fails in a row: failed, failed, passed gives 1, 2, 0, so worst is 2 when the
        // third attempt clears the level.
        failsHere = result == "failed" ? failsHere + 1 : 0;
        worst = std::max(worst, failsHere);
    }
    EXPECT_LE(worst, 2) << out.str();
}

// The end of the range is left out: seeds 1 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, BuiltInPlayerTest, ::testing::Range(1, 6));

}  // namespace
