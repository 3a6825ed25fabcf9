/*
 * Runs the built game as a separate process with a script file, then checks its exit status, its
 * two output streams and the profile it leaves on disk. Most tests go through run(), which starts
 * the game from a shell and collects the results from files. The signal test forks and executes
 * the game itself, because it has to reach the process while the script is still playing. Each
 * test has a fresh directory, so a saved profile can come from that test alone.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

// The real binary with --script: exit statuses, the error line and the saved profile.
namespace {

// A status of -1 means that the game did not exit by itself, for instance because a signal killed
// it.
struct Outcome {
    int status = -1;
    std::string out, err;
};

class ScriptRunTest : public ::testing::Test {
protected:
    // Named by process id so that test processes running side by side stay apart, and cleared
    // first in case an earlier process with the same id left files behind.
    ScriptRunTest() : dir(std::filesystem::temp_directory_path() / ("corvalin-script-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ScriptRunTest() override { std::filesystem::remove_all(dir); }

    Outcome run(const std::string& script) {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the game opens it.
        std::ofstream(dir / "steps.txt") << script;
        const auto out = dir / "out.txt", err = dir / "err.txt";
        // The fixed seed keeps the levels the same from run to run, so the built-in player meets
        // the same game each time.
        std::string command = std::string(CORVALIN_BINARY) + " --headless --seed 4 --profile-dir " + (dir / "profile").string() +
                              " --script " + (dir / "steps.txt").string() + " >" + out.string() + " 2>" + err.string();
        Outcome r;
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked first.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read(out);
        r.err = read(err);
        return r;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string savedProfile() { return read(dir / "profile" / "prefs.json"); }

    std::filesystem::path dir;
};

constexpr const char* kPassOneLevel = "press UIMain.OnBtnPlay\nautoplay on\nuntil screen panelPass\nautoplay off\npress UIPass.OnBtnNextPass\n";

TEST_F(ScriptRunTest, AScriptThatEndsSavesTheProfileAndExitsZero) {
    Outcome r = run(std::string(kPassOneLevel) + "print profile\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("level 1 passed"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nprofile {\"level\":1,"), std::string::npos) << r.out;
    // The profile is stored as a JSON string inside prefs.json, so its quotes carry backslashes
    // there, unlike in the printed profile above.
    EXPECT_NE(savedProfile().find("\\\"level\\\":1"), std::string::npos) << savedProfile();
}

// The ad networks write their first lines while the game is being built, before any step runs;
// the first `print log` shows them, once.
TEST_F(ScriptRunTest, PrintLogShowsTheLinesOfTheGamesStartUp) {
    Outcome r = run("print log\nprint log\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nlog applovin start init\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nlog admob start initialize :"), std::string::npos) << r.out;
    const size_t once = r.out.find("\nlog admob finish initialize\n");
    EXPECT_NE(once, std::string::npos) << r.out;
    // The first and the last match are at the same place, so the line occurs once and the second
    // print log did not repeat it.
    EXPECT_EQ(r.out.rfind("\nlog admob finish initialize\n"), once) << r.out;
}

TEST_F(ScriptRunTest, AFailedStepIsOneLineAndStatusThreeAfterSaving) {
    Outcome r = run(std::string(kPassOneLevel) + "wait 0.5\npress UIPause.OnBtnHome\nprint profile\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "script line 7: press UIPause.OnBtnHome: not on the screen on top (panelGameMenu)\n");
    EXPECT_EQ(r.out.find("profile {"), std::string::npos) << "nothing runs after the error";
    EXPECT_NE(savedProfile().find("\\\"level\\\":1"), std::string::npos) << "saved before exiting: " << savedProfile();
}

TEST_F(ScriptRunTest, AScriptThatDoesNotParsePlaysNothing) {
    // The bad line is the second, yet the press before it must not run either: the script is
    // parsed in full before a game starts.
    Outcome r = run("press UIMain.OnBtnPlay\nwait forever\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "script line 2: wait: expected a number, got 'forever'\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "profile" / "prefs.json")) << "no game was started";
}

// A stop asked for by a signal while steps are left is no ending: the line it reached, status 3,
// and the profile saved as at any other end.
TEST_F(ScriptRunTest, AScriptStoppedByASignalSaysWhereAndExitsThree) {
    std::string waits;
    // Long enough to be still running when the signal comes, yet within the parser's limit: 23 *
    // 3600 = 82800 seconds, or 82860 with the default minute of the until, against 86400.
    for (int i = 0; i < 23; ++i) waits += "wait 3600\n";
    std::ofstream(dir / "steps.txt") << kPassOneLevel << "print screens\n" << waits;
    for (int signal : {SIGTERM, SIGINT}) {
        // Without this the second signal's check could be met by the profile saved for the first.
        std::filesystem::remove_all(dir / "profile");
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            if (!freopen((dir / "err.txt").c_str(), "w", stderr)) _exit(127);
            // Replacing the child directly keeps its process id, so the signal goes to the game
            // and not to a shell around it.
            execl(CORVALIN_BINARY, CORVALIN_BINARY, "--headless", "--seed", "4", "--profile-dir", (dir / "profile").c_str(),
                  "--script", (dir / "steps.txt").c_str(), static_cast<char*>(nullptr));
            // Reached just when the exec fails. Leaving with _exit keeps the child from running on
            // as a second copy of the test program; 127 then fails the status check.
            _exit(127);
        }
        // The parent must give up its write end, or the reads below would never see the end of the
        // output.
        close(output[1]);
        // Stopped during the waits, once the level is passed and the next one has started.
        FILE* out = fdopen(output[0], "r");
        std::string printed;
        char line[4096];
        while (std::fgets(line, sizeof line, out)) {
            printed += line;
            if (std::string(line) == "screens panelGameMenu\n") break;
        }
        // The rest of the output is read up to its end before waitpid, so the game can't get stuck
        // on a full pipe while it shuts down.
        kill(game, signal);
        while (std::fgets(line, sizeof line, out)) printed += line;
        std::fclose(out);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        // The game has to catch the signal and exit by itself; being killed by it would fail here.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal;
        EXPECT_EQ(WEXITSTATUS(status), 3) << "signal " << signal << "\n" << printed;
        EXPECT_EQ(read(dir / "err.txt"), "script line 7: stopped before the end\n") << "signal " << signal;
        EXPECT_NE(savedProfile().find("\\\"level\\\":1"), std::string::npos) << savedProfile();
    }
}

// The store family through the pointer: the grids' locks, both kinds of purchase dialog, a
// refused purchase, and a video's 50 diamonds landing after the store has been closed.
TEST_F(ScriptRunTest, TheStoreAndItsPurchaseDialogThroughTheScreens) {
    Outcome r = run(
        "press UIMain.OnBtnShop\n"
        "print text UIStore.textDiamond\n"
        "print state ShopBallItem.objLock 1\n"
        "print state ShopBallItem.objOnlyLock 2\n"
        "press UIStore.OnBtnUnlockBall 1\n"
        "print screens\n"
        "print text UIDoBuy.textPrize\n"
        "press UIDoBuy.OnBtnDiamondBuy\n"
        "print screens\n"
        "press UIDoBuy.OnBtnClose\n"
        "press UIStore.OnBtnUnlockBall 2\n"
        "print text UIDoBuy.unlockTip\n"
        "print state UIDoBuy.btnDiamondBuy\n"
        "press UIDoBuy.OnBtnClose\n"
        "press UIStore.OnBtnEffects\n"
        "print text ShopEffectItem.textDiamond 3\n"
        "wait 3\n"
        "press UIStore.OnBtnStorePlayAd\n"
        "wait 5.2\n"
        "press UIStore.OnBtnClose\n"
        "print screens\n"
        "wait 2\n"
        "print text UIAlwaysShow.textDiamond\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // With 0 diamonds the buy press for 200 leaves the dialog open, hence the same screens twice.
    // Ball 2 is tied to a level, so its diamond button is inactive. The final 50 is read from
    // UIAlwaysShow because the store is closed by then.
    std::string expected =
        "text 0\n"
        "state active\n"
        "state active\n"
        "screens panelMainMenu panelStore panelDoBuy\n"
        "text 200\n"
        "screens panelMainMenu panelStore panelDoBuy\n"
        "text Unlock when pass level 20\n"
        "state inactive interactable\n"
        "text 350\n"
        "screens panelMainMenu\n"
        "text 50\n";
    std::string printed;
    std::istringstream lines(r.out);
    // Keeps just the lines of the print steps, so level or start-up lines from the game don't
    // upset the comparison, which covers order and number as well as content.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("text ", 0) == 0 || line.rfind("state ", 0) == 0 || line.rfind("screens ", 0) == 0)
            printed += line + "\n";
    EXPECT_EQ(printed, expected) << r.out;
}

}  // namespace
