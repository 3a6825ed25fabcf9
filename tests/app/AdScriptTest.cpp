/*
 * Checks rewarded videos from the player's side by running scripts and reading what they print.
 * The first group plays scripts inside the test process on the fixture's session, where a test can
 * also set the profile or fail a level directly. The second starts the real binary in a temporary
 * folder and works only from its exit status and output. In both, the waits in the scripts carry
 * the timing: each print must fall before or after a load, a video or a payment.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/util/LogRecorder.h"
#include "session/HeadlessRunner.h"
#include "session/ScriptParser.h"
#include "session/ScriptPlayer.h"
#include "tests/app/GameFixture.h"

namespace {

using platform::AdBehaviour;
using Lines = std::vector<std::string>;

// Compares whole lines, so "screens panelGameMenu" does not match when panelFailMenu is open as
// well.
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const Lines& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// Scripts against the whole game with the test networks answering as each case sets them. The
// level fails as a deadly touch fails it (the scene controller's finishLevel); everything after
// that goes through the script: the pointer on the screens, the ad on screen, the log.
class AdScriptTest : public GameTest {
protected:
    explicit AdScriptTest(platform::AdBehaviours ads) : GameTest(ads) {}

    // Runs one script to its end and returns what it printed, line by line. Each call makes a new
    // player and runner on the same session, so a later call goes on from where the game was left.
    Lines play(const std::string& text) {
        Script script = ScriptParser::parse(text);
        // The text after << is evaluated only when the expectation fails, that is, when there is
        // an error to dereference.
        EXPECT_FALSE(script.error) << script.error->text();
        std::ostringstream out;
        engine::LogRecorder log;
        ScriptPlayer player(session, std::move(script.steps), out, log);
        // No built-in player here, and a cap of 36000 frames, ten minutes at 60 a second, so that
        // a script that never finishes still ends the test.
        HeadlessRunner runner(session, false, {0, 60 * 60 * 10}, out);
        runner.run({}, &player);
        EXPECT_FALSE(player.error()) << player.error()->text();
        Lines lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Into level 1 with no continue token left, until its fail screen shows; a video that fills
    // has loaded by then.
    void failWithoutTokens() {
        play("press UIMain.OnBtnPlay\nwait 2.5");
        // Zeroed before the level fails: with a token left, the continue could be paid without a
        // video.
        PlayerData::ins->data.dayLife = 0;
        scene().finishLevel(false);
        play("until screen panelFailMenu 1\nwait 0.5");
    }
};

// One way for the networks to answer, with what the player should then see. `button` also decides
// whether the script presses the continue button at all.
struct FailCase {
    const char* name;
    platform::AdBehaviours ads;
    const char* button;     // the continue button's state once a video could have loaded
    const char* afterward;  // the screens once the video is over
    bool rewarded;
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class AdScriptFailTest : public AdScriptTest, public ::testing::WithParamInterface<FailCase> {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    AdScriptFailTest() : AdScriptTest(GetParam().ads) {}
};

// Continuing a failed level by video: a watched one continues, one closed early or none at all
// leaves the level failed.
TEST_P(AdScriptFailTest, AFailedLevelContinuesOnlyByAWatchedVideo) {
    const FailCase& c = GetParam();
    const bool asked = std::string(c.button) == "interactable";
    failWithoutTokens();
    // The state is printed before the press, so it is the first line and shows the button as the
    // player finds it. The 5.5 seconds let the video finish or be closed before the screens are
    // printed.
    const Lines lines = play(std::string("print state UIFail.btnContinue\n") +
                             (asked ? "press UIFail.OnBtnContinue\n" : "") + "wait 5.5\nprint screens\nprint log\n");
    // Stops here on short output, since the next line reads lines[0].
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("state active ") + c.button) << joined(lines);
    EXPECT_TRUE(has(lines, std::string("screens ") + c.afterward)) << joined(lines);
    // Both ways: the log lines must appear after a press and must be absent without one.
    EXPECT_EQ(has(lines, "log adtp:GoogleMobileAdsIns ready:True"), asked) << joined(lines);
    EXPECT_EQ(has(lines, "log show adtp:GoogleMobileAdsIns ready:True"), asked) << joined(lines);
    // Stricter than `asked`: the case closed early shows a video but must log no reward.
    EXPECT_EQ(has(lines, "log HandleRewardBasedVideoRewarded event received for 10 coins"), c.rewarded)
        << joined(lines);
    if (!asked) {
        EXPECT_TRUE(has(lines, "log applovin video is not loaded")) << "the screen asks each frame";
    }
}

// In "fill" the fail screen is gone afterwards. In "closeearly" the video is offered and shown,
// yet the fail screen stays. In "nofill" the button is disabled, so nothing is pressed. The names
// become part of the test names, which allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdScriptFailTest,
    ::testing::Values(
        FailCase{"fill", {AdBehaviour::Fill, AdBehaviour::Fill}, "interactable", "panelGameMenu", true},
        FailCase{"closeearly", {AdBehaviour::CloseEarly, AdBehaviour::CloseEarly}, "interactable",
                 "panelGameMenu panelFailMenu", false},
        FailCase{"nofill", {AdBehaviour::NoFill, AdBehaviour::NoFill}, "disabled", "panelGameMenu panelFailMenu",
                 false}),
    [](const auto& param) { return std::string(param.param.name); });

class AdScriptAdMobOnlyTest : public AdScriptTest {
protected:
    // Only one network fills, so once its reload fails there is no other video to keep the button
    // enabled.
    AdScriptAdMobOnlyTest() : AdScriptTest({AdBehaviour::Fill, AdBehaviour::NoFill}) {}
};

// `ads` changes a network from its next load on: the video already loaded still plays, and the
// load after it fails, so the next fail offers no video.
TEST_F(AdScriptAdMobOnlyTest, AnAdsStepTakesEffectAtTheNetworksNextLoad) {
    failWithoutTokens();
    // The network is switched off before the state is printed, which shows that the loaded video
    // survives the change. Eight seconds cover the video, its close and the failed reload.
    Lines lines = play(R"(ads admob=nofill
print state UIFail.btnContinue
press UIFail.OnBtnContinue
wait 8
print screens
print log
)");
    EXPECT_EQ(lines[0], "state active interactable") << joined(lines);
    EXPECT_TRUE(has(lines, "screens panelGameMenu")) << joined(lines);
    EXPECT_TRUE(has(lines, "log HandleRewardBasedVideoFailedToLoad event received with message: No fill"))
        << "the reload after the close: " << joined(lines);
    // Fails the continued level a second time; the token count is still zero, so the button again
    // depends on a video alone.
    scene().finishLevel(false);
    lines = play("until screen panelFailMenu 1\nwait 0.5\nprint state UIFail.btnContinue");
    EXPECT_EQ(lines.back(), "state active disabled") << joined(lines);
}

// The real binary: --ads and --script together, a level passed by the built-in player.
class AdScriptRunTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    // Leftovers under the same id are cleared first.
    AdScriptRunTest() : dir(std::filesystem::temp_directory_path() / ("corvalin-adscript-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~AdScriptRunTest() override { std::filesystem::remove_all(dir); }

    // Runs the binary once with the given networks and script, and returns its output. Calls
    // within one test share the profile folder, so a second run is given the profile the first one
    // used.
    std::string run(const std::string& ads, const std::string& script, int& status) {
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the binary starts.
        std::ofstream(dir / "steps.txt") << script;
        const auto out = dir / "out.txt";
        // The fixed seed gives each run the same random start, and error output joins the normal
        // output so that a failure message shows both.
        const std::string command = std::string(CORVALIN_BINARY) + " --headless --seed 4 --ads " + ads +
                                    " --profile-dir " + (dir / "profile").string() + " --script " +
                                    (dir / "steps.txt").string() + " >" + out.string() + " 2>&1";
        const int raw = std::system(command.c_str());
        // A binary ended by a signal has no exit status; -1 makes the callers' check for 0 fail.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The diamonds of each `print profile`, in order.
    static std::vector<int> diamonds(const std::string& out) {
        std::vector<int> found;
        // The dot does not match a line break, so a match stays within one profile line. The
        // leading \n ties it to the start of a line: a line holding "diamond":30 yields 30.
        const std::regex diamond(R"(\nprofile \{.*?"diamond":(\d+))");
        for (std::sregex_iterator it(out.begin(), out.end(), diamond), end; it != end; ++it)
            found.push_back(std::stoi((*it)[1]));
        return found;
    }

    std::filesystem::path dir;
};

// The built-in player is switched off once the pass screen shows; left on, it would press NEXT and
// leave the screen before the script could use it.
constexpr const char* kToThePassScreen =
    "press UIMain.OnBtnPlay\nautoplay on\nuntil screen panelPass 120\nautoplay off\nwait 0.5\n";

TEST_F(AdScriptRunTest, ThePassBonusPaysTwiceThePrizeAndWithoutVideosThereIsNoBonusButton) {
    int status = 0;
    // The first profile is printed before the bonus is pressed and the second after the video, so
    // their difference is what the bonus paid.
    std::string out = run("admob=fill,applovin=fill",
                          std::string(kToThePassScreen) +
                              "print text UIPass.textDiamond\nprint state UIPass.btnBonus\nprint profile\n"
                              "press UIPass.OnBtnBonus\nwait 7\nprint text UIGame.textCurLevel\nprint profile\n",
                          status);
    ASSERT_EQ(status, 0) << out;
    // Searching for both lines together also checks that they are adjacent and in this order.
    EXPECT_NE(out.find("\ntext x10\nstate active interactable\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\ntext LEVEL 2\n"), std::string::npos) << "the bonus goes on by itself: " << out;
    const std::vector<int> paid = diamonds(out);
    // Both indexes below need exactly two profiles.
    ASSERT_EQ(paid.size(), 2u) << out;
    // The screen shows a prize of x10, and twice that is 20.
    EXPECT_EQ(paid[1] - paid[0], 20) << out;

    out = run("admob=nofill,applovin=nofill", std::string(kToThePassScreen) + "print state UIPass.btnBonus\nprint log\n",
              status);
    ASSERT_EQ(status, 0) << out;
    // Here the button is hidden, while the fail screen keeps its own visible but disabled.
    EXPECT_NE(out.find("\nstate inactive"), std::string::npos) << out;
    EXPECT_NE(out.find("\nlog HandleRewardBasedVideoFailedToLoad event received with message: No fill\n"),
              std::string::npos)
        << out;
}

}  // namespace

namespace {

TEST_F(AdScriptRunTest, TheStoreVideoPaysFiftyDiamondsAfterItsReward) {
    int status = 0;
    // Three profiles are printed: before the press, 5.5 seconds after it and 7 seconds after it.
    // The middle one falls before the payment and the last one after it, so changing either wait
    // can break the test without any change in the game.
    const std::string out = run("admob=fill",
                                "wait 2.5\npress UIMain.OnBtnShop\nprint state UIStore.btnStorePlayAd\nprint profile\n"
                                "press UIStore.OnBtnStorePlayAd\nwait 5.5\nprint profile\nwait 1.5\nprint profile\n"
                                "print log\n",
                                status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\nstate active interactable\n"), std::string::npos) << out;
    const std::vector<int> paid = diamonds(out);
    ASSERT_EQ(paid.size(), 3u) << out;
    EXPECT_EQ(paid[1], paid[0]) << "not before 1.3 s after the reward: " << out;
    // Measured from the first profile, so the starting balance does not matter.
    EXPECT_EQ(paid[2] - paid[0], 50) << out;
    EXPECT_NE(out.find("\nlog HandleRewardBasedVideoRewarded event received for 10 coins\n"), std::string::npos) << out;
}

}  // namespace
