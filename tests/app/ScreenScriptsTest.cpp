/*
 * Runs the game binary as a separate process on a written script and compares the lines it prints
 * with what a player should see. Each test has a fresh folder holding the profile, the script and
 * the output; startFrom may fill the profile, and must do so before play. play writes the steps,
 * waits for the process to end and returns the report lines in print order, so tests address them
 * by position. The whole output is kept in one string, which failure messages show.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Each screen family played end to end by the real binary with --script: what the player sees,
// as the script prints it.
namespace {

// The profile folder outlives a play call, so a test can read the saved file after the process has
// ended. The destructor removes the folder with everything in it.
class ScreenScriptsTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders. A
    // folder left by an earlier process with the same id is removed first, so no old profile leaks
    // into a test.
    ScreenScriptsTest()
        : dir(std::filesystem::temp_directory_path() / ("corvalin-screens-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "profile");
    }
    ~ScreenScriptsTest() override { std::filesystem::remove_all(dir); }

    // A profile to start from, written as the game keeps it.
    void startFrom(const nlohmann::json& record) {
        // The record is JSON text stored as a string inside another JSON object, hence the two
        // dumps: {"level":85} becomes {"gdata":"{\"level\":85}"}. Readers have to parse twice in
        // the same way.
        std::ofstream(dir / "profile" / "prefs.json") << nlohmann::json{{"gdata", record.dump()}}.dump();
    }
    // Runs the script; returns the lines it printed (screens, text, state, profile, log).
    std::vector<std::string> play(const std::string& script, const std::string& options = "") {
        std::ofstream(dir / "steps.txt") << script;
        const auto out = dir / "out.txt";
        // The fixed seed makes the built-in player's games repeatable. Standard error joins
        // standard output in the same file, so error messages reach the failure text too.
        const std::string command = std::string(CORVALIN_BINARY) + " --headless --seed 1 " + options +
                                    " --profile-dir " + (dir / "profile").string() + " --script " +
                                    (dir / "steps.txt").string() + " >" + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        std::vector<std::string> printed;
        for (std::string line; std::getline(in, line);) {
            // Every line goes into the full text, including those the filter below drops. It is
            // never cleared, so a second play in one test would append to it.
            all += line + "\n";
            // A line counts as a report only if it begins with one of these words and its space;
            // the same word further along does not match.
            for (const char* kind : {"screens ", "text ", "state ", "profile ", "log "})
                if (line.rfind(kind, 0) == 0) printed.push_back(line);
        }
        // The status from system is a wait status, not an exit code, so a normal exit has to be
        // established before the code is read. A failure here does not stop the test, and the
        // printed lines are still returned.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << all;
        return printed;
    }
    // Skips the eight characters of "profile ", leaving the JSON. The caller must pass a profile
    // line.
    static nlohmann::json profileOf(const std::string& line) { return nlohmann::json::parse(line.substr(8)); }

    std::filesystem::path dir;
    std::string all;  // everything the run wrote, for failure messages
};

TEST_F(ScreenScriptsTest, MainMenu) {
    auto lines = play(
        "print screens\n"
        "print text UIAlwaysShow.textDiamond\n"
        "print text UIAlwaysShow.cure\n"
        "press UIMain.OnBtnShop\nprint screens\npress UIStore.OnBtnClose\n"
        "press UIMain.OnBtnDaySign\nprint screens\npress UIDaySign.OnBtnClose\n"
        "press UIMain.OnBtnConfig\nprint screens\npress UIConfig.OnBtnClose\n"
        "print log\npress UIMain.OnBtnShare\nprint log\n"
        "press UIMain.OnBtnPlay\nprint screens\nprint text UIGame.textCurLevel\n");
    // The log lines are taken out first, so the remaining reports can be compared as one exact
    // list however much was logged. Just those that mention sharing are kept, for the checks at
    // the end.
    std::vector<std::string> shareLog;
    for (auto it = lines.begin(); it != lines.end();)
        if (it->rfind("log ", 0) == 0) {
            if (it->find("share") != std::string::npos) shareLog.push_back(*it);
            // erase returns the iterator to the next line; advancing as well would skip one.
            it = lines.erase(it);
        } else {
            ++it;
        }
    EXPECT_EQ(lines, (std::vector<std::string>{"screens panelMainMenu", "text 0", "text 0",
                                               "screens panelMainMenu panelStore",
                                               "screens panelMainMenu panelDaySign",
                                               "screens panelMainMenu panelConfig", "screens panelGameMenu",
                                               "text LEVEL 1"}))
        << all;
    ASSERT_EQ(shareLog.size(), 3u) << all;
    EXPECT_EQ(shareLog.front(), "log start share");
    EXPECT_NE(shareLog[1].find("play.google.com/store/apps/details"), std::string::npos) << shareLog[1];
    EXPECT_EQ(shareLog.back(), "log finish share");
}

TEST_F(ScreenScriptsTest, PauseScreen) {
    // Every close returns to the screen beneath, so the pause panel must still be listed after the
    // store and the settings. The tap proves that a covered button does not react: the stack
    // printed after it equals the one before. Restart prints a score of 0, and home leaves the
    // main menu alone.
    auto lines = play(
        "press UIMain.OnBtnPlay\nwait 0.5\n"
        "press UIGame.OnBtnPause\nprint screens\nprint text UIPause.textCurLevel\n"
        "tap 70 70\nprint screens\n"  // where the pause button lies, under the pause screen
        "press UIPause.OnBtnShop\nprint screens\npress UIStore.OnBtnClose\n"
        "press UIPause.OnBtnConfig\nprint screens\npress UIConfig.OnBtnClose\nprint screens\n"
        "press UIPause.OnBtnContinue\nprint screens\nwait 1\n"
        "press UIGame.OnBtnPause\npress UIPause.OnBtnRestart\nprint screens\nprint text UIGame.score\n"
        "press UIGame.OnBtnPause\npress UIPause.OnBtnHome\nprint screens\nprint profile\n");
    // Ten lines of screens and text plus the profile, which is checked by field and then removed
    // so that the rest compares as a list.
    ASSERT_EQ(lines.size(), 11u) << all;
    EXPECT_EQ(profileOf(lines.back())["level"], 0) << "pausing passes nothing";
    lines.pop_back();
    EXPECT_EQ(lines, (std::vector<std::string>{"screens panelGameMenu panelPause", "text LEVEL 1",
                                               "screens panelGameMenu panelPause",
                                               "screens panelGameMenu panelPause panelStore",
                                               "screens panelGameMenu panelPause panelConfig",
                                               "screens panelGameMenu panelPause", "screens panelGameMenu",
                                               "screens panelGameMenu", "text 0", "screens panelMainMenu"}))
        << all;
}

// The daily sign-in and the settings through the binary: a take pays the day's prize into the
// profile, the slider's value is kept truncated and the music switch turns music off.
TEST_F(ScreenScriptsTest, DailySignInAndSettings) {
    // The seven lines are: profile before, sign-in screen, day label, profile after the prize,
    // settings screen, menu, final profile. The wait after the take leaves time for the prize to
    // arrive before the second profile is printed.
    auto lines = play(
        "print profile\npress UIMain.OnBtnDaySign\nprint screens\nprint text DaySignItem.txtDay 1\n"
        "press DaySignItem.OnBtnTakePrize 1\nwait 1.5\npress UIDaySign.OnBtnClose\nprint profile\n"
        "press UIMain.OnBtnConfig\nprint screens\nslide UIConfig.sensitivity 7.9\npress UIConfig.OnBtnMusicOn\n"
        "press UIConfig.OnBtnClose\nprint screens\nprint profile\n");
    ASSERT_EQ(lines.size(), 7u) << all;
    EXPECT_EQ(lines[1], "screens panelMainMenu panelDaySign") << all;
    EXPECT_EQ(lines[2], "text Day1") << all;
    // The prize's size is not fixed here; the test just requires more diamonds than before.
    EXPECT_GT(profileOf(lines[3])["diamond"].get<int>(), profileOf(lines[0])["diamond"].get<int>()) << all;
    EXPECT_EQ(lines[4], "screens panelMainMenu panelConfig") << all;
    EXPECT_EQ(lines[5], "screens panelMainMenu") << all;
    EXPECT_EQ(profileOf(lines[6])["mouseSensitivity"], 7) << all;
    EXPECT_EQ(profileOf(lines[6])["musicOn"], false) << "a switch is pressed by its handler as a button is";
    EXPECT_EQ(profileOf(lines[6])["effectOn"], true) << all;
}

// The pause screen's photo button captures the screen under its tick-count name and leaves the
// pause screen where it is.
TEST_F(ScreenScriptsTest, PhotoButtonOnThePauseScreen) {
    auto lines = play(
        "press UIMain.OnBtnPlay\nwait 0.5\npress UIGame.OnBtnPause\nprint log\n"
        "press ScreenCaptureUtil.onBtnClickCapture\nprint log\nprint screens\n");
    ASSERT_FALSE(lines.empty()) << all;
    EXPECT_EQ(lines.back(), "screens panelGameMenu panelPause") << all;
    // Counted over both log prints rather than looked up by position, so other log lines do not
    // matter, while a second capture would fail the test. The name must have exactly 18 digits
    // after "sc".
    int captures = 0;
    for (const auto& line : lines)
        if (std::regex_match(line, std::regex("log screen capture:sc[0-9]{18}\\.png"))) ++captures;
    EXPECT_EQ(captures, 1) << all;
}

// At level 86 with two continue tokens a day and no videos: the built-in player fails, the
// countdown runs and stops under the store, a token continues, and with none left the
// countdown ends on a disabled continue.
TEST_F(ScreenScriptsTest, FailScreen) {
    // 85 finished levels make the next one level 86, as the label printed later confirms.
    startFrom({{"level", 85},
               {"unlockBall", {true, false, false, false, false, false, false, false}},
               {"unlockEffect", {true, true, true, false, false, false}},
               {"preGetDayLife", 0}});
    // The countdown shows whole seconds rounded up: 5 at first, then 1 after 4.5 s, when 0.5 s is
    // left. Three seconds under the store would have used that up, yet it still reads 1. The first
    // continue leaves one token and the second takes the last, so after the third fail 5.1 s runs
    // the countdown to 0 with no way to continue. Both networks are set to have no video, which
    // leaves tokens as the only means.
    auto lines = play(
        "press UIMain.OnBtnPlay\nautoplay on\nuntil fail 300\nautoplay off\n"
        "print screens\nprint text UIFail.textCurLevel\nprint text UIFail.txtProgress\n"
        "print state UIFail.btnContinue\nprint state UIFail.cure\n"
        "wait 4.5\nprint text UIFail.txtProgress\n"
        "press UIFail.OnBtnShop\nwait 3\npress UIStore.OnBtnClose\nprint text UIFail.txtProgress\n"
        "press UIFail.OnBtnContinue\nprint screens\nprint text UIAlwaysShow.cure\n"
        "autoplay on\nuntil fail 300\nautoplay off\npress UIFail.OnBtnContinue\n"
        "autoplay on\nuntil fail 300\nautoplay off\n"
        "wait 5.1\nprint text UIFail.txtProgress\nprint state UIFail.btnContinue\nprint state UIFail.cure\n"
        "press UIFail.OnBtnRestart\nprint screens\nprint text UIGame.score\nprint profile\n",
        "--ads admob=nofill,applovin=nofill");
    ASSERT_EQ(lines.size(), 15u) << all;
    EXPECT_EQ(profileOf(lines.back())["dayLife"], 0) << "both tokens spent";
    lines.pop_back();
    EXPECT_EQ(lines, (std::vector<std::string>{"screens panelGameMenu panelFailMenu", "text LEVEL 86", "text 5",
                                               "state active interactable", "state active", "text 1", "text 1",
                                               "screens panelGameMenu", "text 1", "text 0", "state active disabled",
                                               "state inactive", "screens panelGameMenu", "text 0"}))
        << all;
    EXPECT_NE(all.find("level 86 failed"), std::string::npos) << all;
}

// Home pays the prize without counting the level; the bonus video pays it twice and goes on.
TEST_F(ScreenScriptsTest, LevelPassedScreen) {
    // Passing the level and showing the pass panel are separate moments, so the script waits for
    // each, with limits of 90 s and 3 s. Both rounds of the test use these steps.
    const std::string passLevel =
        "autoplay on\nuntil pass 90\nautoplay off\nuntil screen panelPass 3\nwait 0.1\n";
    auto lines = play("press UIMain.OnBtnPlay\n" + passLevel +
                      "print text UIPass.textCurLevel\nprint text UIPass.textDiamond\n"
                      "print state UIPass.btnBonus\nprint text UIAlwaysShow.textDiamond\n"
                      "press UIPass.OnBtnHome\nprint screens\nprint text UIAlwaysShow.textDiamond\nprint profile\n"
                      "press UIMain.OnBtnPlay\nprint text UIGame.textCurLevel\n" +
                      passLevel +
                      "print text UIAlwaysShow.textDiamond\n"
                      "press UIPass.OnBtnBonus\nwait 8\n"
                      "print screens\nprint text UIGame.textCurLevel\nprint text UIAlwaysShow.textDiamond\nprint profile\n");
    ASSERT_EQ(lines.size(), 13u) << all;
    // Drops the five characters of "text " and reads the number.
    auto diamonds = [&](size_t i) { return std::stoi(lines[i].substr(5)); };
    EXPECT_EQ(lines[0], "text LEVEL 1");
    EXPECT_EQ(lines[1], "text x10");
    EXPECT_EQ(lines[2], "state active interactable") << "a video is ready: the bonus is offered";
    EXPECT_EQ(lines[4], "screens panelMainMenu");
    EXPECT_EQ(diamonds(5), diamonds(3) + 10) << "home pays the prize";
    EXPECT_EQ(profileOf(lines[6])["level"], 0) << "but does not count the level";
    EXPECT_EQ(lines[7], "text LEVEL 1") << "which is played again";
    EXPECT_EQ(lines[9], "screens panelGameMenu") << "the bonus goes on by itself";
    EXPECT_EQ(lines[10], "text LEVEL 2");
    EXPECT_EQ(diamonds(11), diamonds(8) + 20) << "twice the prize";
    EXPECT_EQ(profileOf(lines[12])["level"], 1);
    EXPECT_EQ(profileOf(lines[12])["diamond"], diamonds(11));
}

// The run ends (as a script's end, the window's close, Ctrl-C or TERM end it) 0.5 s after the
// bonus reward, while its diamonds are still flying: the second prize is in the saved profile.
TEST_F(ScreenScriptsTest, ARewardStillFlyingWhenTheRunEndsIsSaved) {
    // 5.5 s ends the script with the pass panel still up and the shown count unchanged, whereas
    // the test above waits 8 s and sees the bonus paid.
    auto lines = play(
        "press UIMain.OnBtnPlay\nautoplay on\nuntil pass 90\nautoplay off\nuntil screen panelPass 3\nwait 0.1\n"
        "print text UIAlwaysShow.textDiamond\npress UIPass.OnBtnBonus\nwait 5.5\n"
        "print text UIAlwaysShow.textDiamond\nprint screens\n");
    ASSERT_EQ(lines.size(), 3u) << all;
    EXPECT_EQ(lines[1], lines[0]) << "not paid yet";
    EXPECT_EQ(lines[2], "screens panelGameMenu panelPass");
    // Read from disk after the process has ended, so it shows what was really saved, not what the
    // screen displayed. The file holds the record as a string, so it is parsed once for the file
    // and once for the record.
    std::ifstream saved(dir / "profile" / "prefs.json");
    auto record = nlohmann::json::parse(nlohmann::json::parse(saved)["gdata"].get<std::string>());
    // The saved count is 10 above the last one shown, which is one prize of level 1.
    EXPECT_EQ(record["diamond"], std::stoi(lines[0].substr(5)) + 10) << record.dump();
}

}  // namespace
