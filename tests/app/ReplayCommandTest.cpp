/*
 * Runs the built program's record, replay and verify commands through the shell and checks exit
 * status and printed text. Each test first records a short run into a temporary folder, which is
 * emptied before and removed after the test, and then hands the recording back whole, damaged or
 * with changed content. Standard error is folded into the captured output, so the checks see both
 * streams.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "content/ContentLoader.h"

namespace {

struct CommandRun {
    int status;
    std::string out;
};

CommandRun run(const std::string& arguments) {
    std::string out;
    FILE* pipe = popen((std::string(CORVALIN_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    // Reads to the end before pclose, as a child writing into a full pipe would otherwise wait or
    // be cut off.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status and not the exit code; the code is defined only after a normal
    // exit.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Keeps just the level results and drops other output, so a run and its replay can be compared. No
// match gives an empty string.
std::string levelLines(const std::string& out) {
    std::string lines;
    std::regex line(R"(level \d+ (passed|failed) score \d+ frames \d+)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) lines += it->str() + "\n";
    return lines;
}

}  // namespace

class ReplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("corvalin-replay-cmd-" + std::to_string(getpid()));
};

// A run keeps its replay; played again it prints the run's own level lines, and verified it is
// one JSON line with the run's end.
TEST_F(ReplayCommandTest, ARecordedRunPlaysAgainAsItWasPlayed) {
    const CommandRun played =
        run("--headless --autoplay --levels 2 --seed 5 --profile-dir " + path("p") + " --record " + path("a.cvr"));
    ASSERT_EQ(played.status, 0) << played.out;
    ASSERT_EQ(std::filesystem::directory_iterator(dir / "p" / "replays")->path().extension(), ".cvr");

    const CommandRun replayed = run("replay " + path("a.cvr"));
    EXPECT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_EQ(levelLines(replayed.out), levelLines(played.out));
    // Two outputs without level lines would compare equal, so this proves there was something to
    // compare.
    EXPECT_NE(levelLines(played.out).find("level 2 passed"), std::string::npos) << played.out;
    EXPECT_NE(replayed.out.find("replay ended after "), std::string::npos);

    const CommandRun verified = run("verify " + path("a.cvr"));
    EXPECT_EQ(verified.status, 0) << verified.out;
    // regex_match covers the whole output, so an extra line fails. Two levels were passed, hence
    // level 3, begun and still playing.
    EXPECT_TRUE(std::regex_match(verified.out, std::regex(R"(\{"level":3,"score":\d+,"outcome":"playing","bestScore":\d+,)"
                                                          R"("frames":\d+,"seconds":[0-9.]+,"cut":false,)"
                                                          R"("matchesRecording":true\}\n)")))
        << verified.out;
}

TEST_F(ReplayCommandTest, AReplayThatCannotBePlayedIsOneLineAndExitTwo) {
    ASSERT_EQ(run("--headless --frames 90 --seed 5 --profile-dir " + path("p") + " --record " + path("a.cvr")).status, 0);
    std::ifstream in(path("a.cvr"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Two bytes short is enough to break the checksum. The temporary stream closes the file at the
    // end of the statement, before a command reads it.
    std::ofstream(path("damaged.cvr"), std::ios::binary) << bytes.substr(0, bytes.size() - 2);
    std::ofstream(path("other.json")) << "{}";
    struct Case {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"verify " + path("damaged.cvr"), path("damaged.cvr") + ": the replay is damaged: its checksum does not match"},
        {"replay " + path("missing.cvr"), "missing"},
        {"replay " + path("p"), "folder"},
        {"replay " + path("other.json"), "not a replay file"},
        {"replay " + path("a.cvr") + " --speed 2", "--speed: has no effect without --window"},
        {"replay " + path("a.cvr") + " --speed 100", "--speed"},
        {"--seed 3 replay " + path("a.cvr"), "--seed: has no effect with replay"},
    };
    for (const Case& c : cases) {
        const CommandRun r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.out;
        // Both streams are counted, so the message must be the sole line printed.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.arguments << "\n" << r.out;
    }
}

TEST_F(ReplayCommandTest, AReplayOfOtherContentNamesIt) {
    ASSERT_EQ(run("--headless --frames 30 --seed 5 --profile-dir " + path("p") + " --record " + path("a.cvr")).status, 0);
    const std::string content = ContentLoader::defaultPath();
    std::ifstream in(content);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // One more line break leaves the JSON's meaning as it was, yet verify must refuse it: equal
    // values do not make equal content.
    std::ofstream(path("changed.json")) << text << "\n";
    const CommandRun r = run("--content " + path("changed.json") + " verify " + path("a.cvr"));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("the replay was recorded with other content ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("not with " + path("changed.json")), std::string::npos) << r.out;
}
