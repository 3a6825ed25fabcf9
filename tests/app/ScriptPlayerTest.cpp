/*
 * Plays short scripts against a whole game session and checks what they print, the error they stop
 * on and the state they leave behind. The fixture's play() parses the text, hands the steps to a
 * ScriptPlayer and lets a HeadlessRunner drive the session until the script is over. Player and
 * runner write to one stream, so printed lines and level lines come out in the order they
 * happened. The session belongs to the fixture and outlives each play(), so a later script in the
 * same test carries on from where the earlier one stopped.
 */
#include <sstream>

#include "engine/util/LogRecorder.h"
#include "session/HeadlessRunner.h"
#include "session/ScriptParser.h"
#include "session/ScriptPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/util/Log.h"
#include "engine/util/LogRecorder.h"
#include "platform/local/LocalAdNetwork.h"
#include "session/HeadlessRunner.h"
#include "session/ScriptParser.h"
#include "session/ScriptPlayer.h"
#include "tests/app/GameFixture.h"

namespace {

// The script's lines against the whole game, through the headless runner's own loop.
class ScriptPlayerTest : public GameTest {
protected:
    // The outcome of one script. Lines printed before a failing step are kept, so a test can check
    // both the output and the error.
    struct Played {
        std::vector<std::string> lines;  // what the script printed (and the runner's level lines)
        std::optional<ScriptError> error;
        bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    };

    // Runs one script to its end or its first error. beforeRun prepares the screens for it, such
    // as opening a panel the script itself has no step for.
    Played play(const std::string& text, const std::function<void()>& beforeRun = {}) {
        Script script = ScriptParser::parse(text);
        EXPECT_FALSE(script.error) << script.error->text();
        std::ostringstream out;
        engine::LogRecorder log;
        ScriptPlayer player(session, std::move(script.steps), out, log);
        // Called after the recorder and the player exist but before the first frame, so a log line
        // written here is already recorded when the script asks for it.
        if (beforeRun) beforeRun();
        HeadlessRunner runner(session, false, {0, 60 * 60 * 20}, out);
        runner.run({}, &player);
        // A script that stops on an error counts as over too; this fails just when the run ended
        // with the script still unfinished.
        EXPECT_TRUE(player.over()) << "the script ran out of frames";
        Played result;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
        result.error = player.error();
        return result;
    }
    std::string lines(const Played& p) {
        std::string all;
        for (const auto& l : p.lines) all += l + "\n";
        return all;
    }
    // Returns the first Button bound to the handler, skipping other kinds of widget, or null. The
    // table of refused presses relies on it finding a button whose object is inactive, so as to
    // switch it back on.
    engine::Button* button(const std::string& handler) {
        for (engine::Widget* w : engine::boundWidgets(session.world(), engine::BoundBy::Handler, handler))
            if (auto* b = dynamic_cast<engine::Button*>(w)) return b;
        return nullptr;
    }
    float towerAngle() { return tower().transform().localEulerAngles().y; }
};

TEST_F(ScriptPlayerTest, PressesButtonsThroughThePointerAndPrintsWhatThePlayerSees) {
    Played p = play(R"(# from the menu into a level and its pause screen
print screens
press UIMain.OnBtnPlay
wait 0.5
print screens
print text UIGame.textCurLevel
press UIGame.OnBtnPause
print screens
print text UIPause.textCurLevel
print state UIPause.btnContinue
print state UIFail.btnHome
press UIPause.OnBtnContinue
print screens
print profile
)");
    ASSERT_FALSE(p.error) << p.error->text();
    // Screens are listed from the bottom up, so panelPause comes last when it is on top. A
    // button's state has two separate parts: btnHome on the unopened fail screen is inactive yet
    // still interactable.
    const std::vector<std::string> expected = {
        "screens panelMainMenu",
        "screens panelGameMenu",
        "text LEVEL 1",
        "screens panelGameMenu panelPause",
        "text LEVEL 1",
        "state active interactable",
        "state inactive interactable",
        "screens panelGameMenu",
    };
    // One more than the fixed lines, for the profile at the end, which is compared on its own. It
    // is an ASSERT because the loop below indexes by the expected size.
    ASSERT_EQ(p.lines.size(), expected.size() + 1) << lines(p);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p.lines[i], expected[i]);
    const std::string& profile = p.lines.back();
    ASSERT_EQ(profile.rfind("profile {", 0), 0u) << profile;
    // Skips the 8 characters of "profile " and compares the rest with the live data turned into
    // JSON, so the printed profile must match it exactly.
    EXPECT_EQ(profile.substr(8), PlayerData::toJson(PlayerData::ins->data));
}

TEST_F(ScriptPlayerTest, APressTheScreenOnTopCannotTakeIsAnErrorOnItsLine) {
    struct Case {
        std::string script;
        std::function<void()> setUp;
        std::string error;
    };
    // Each setUp runs inside play(), just before its own script, so the cases don't disturb one
    // another early. The cases tell apart a handler on a lower or closed screen, an unknown
    // handler, an index beyond the 7 cells, a missing index, and a button that is inactive or
    // disabled.
    const std::vector<Case> cases = {
        {"wait 0.1\npress UIPause.OnBtnHome", {},
         "script line 2: press UIPause.OnBtnHome: not on the screen on top (panelMainMenu)"},
        {"press UIMain.OnBtnNothing", {}, "script line 1: press UIMain.OnBtnNothing: no button is bound to that handler"},
        {"press DaySignItem.OnBtnTakePrize 9", [this] { ui().pushUi(ui().panelDaySign.get()); },
         "script line 1: press DaySignItem.OnBtnTakePrize 9: no button is bound to that handler with that index"},
        {"press DaySignItem.OnBtnTakePrize", [this] { ui().pushUi(ui().panelDaySign.get()); },
         "script line 1: press DaySignItem.OnBtnTakePrize: 7 buttons call it; say which with an index"},
        {"\n\npress UIMain.OnBtnPlay", [this] { button("UIMain.OnBtnPlay")->gameObject().setActive(false); },
         "script line 3: press UIMain.OnBtnPlay: the button is inactive"},
        {"press UIMain.OnBtnPlay", [this] { button("UIMain.OnBtnPlay")->interactable = false; },
         "script line 1: press UIMain.OnBtnPlay: the button is disabled"},
    };
    for (const Case& c : cases) {
        Played p = play(c.script, c.setUp);
        ASSERT_TRUE(p.error) << c.script;
        EXPECT_EQ(p.error->text(), c.error);
        EXPECT_FALSE(scene().activeStage) << "nothing was pressed: " << c.script;
        // The cases share one session, so whatever a setUp opened or switched off is undone here;
        // otherwise the next case would start from the wrong screen or with a dead PLAY button.
        if (ui().hasPopUi()) ui().popUi();
        if (auto* b = button("UIMain.OnBtnPlay")) {
            b->interactable = true;
            b->gameObject().setActive(true);
        }
    }
}

// The leaderboard and a playing video lie over every screen and take every press: a press meant
// for the screen beneath fails as any press off the screen on top, and their own close buttons
// are pressed as the screens' are.
struct CoverCase {
    // Also becomes the suffix of the test's name, so it has to stay within letters and digits.
    const char* name;
    const char* opens;     // the script that brings the cover up
    const char* press;     // a press on the screen beneath it
    const char* cover;     // its name in the error
    const char* screens;   // the screens, untouched by that press
    const char* close;     // the cover's own close press
    const char* afterward;  // the screens once the press went through
};

// GoogleTest finds this by argument type. Without it a failure would show the struct as raw bytes,
// here just pointer values.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so the covered cases can use play() and the session.
class CoveredPressTest : public ScriptPlayerTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredPressTest, APressUnderTheCoverFailsAndItsCloseButtonWorks) {
    const CoverCase& c = GetParam();
    const std::string opens = c.opens;
    // The covered press follows the opening script, whose lines each end in a newline, so its line
    // is their count plus one: 3 for the leaderboard and 5 for the video.
    const int pressLine = int(std::count(opens.begin(), opens.end(), '\n')) + 1;
    Played p = play(opens + c.press);
    ASSERT_TRUE(p.error) << lines(p);
    EXPECT_EQ(p.error->text(),
              "script line " + std::to_string(pressLine) + ": " + c.press + ": not on the screen on top (" + c.cover + ")");
    // A second script in the same session, with the cover still up. The covers are not part of the
    // screens list, so it shows the screens beneath, unchanged by the refused press.
    p = play("print screens");
    EXPECT_EQ(p.lines, std::vector<std::string>{c.screens}) << "the press went nowhere";

    // Closes the cover and repeats the very press that was refused. The changed screens at the end
    // prove that the cover was what held it back.
    p = play(std::string(c.close) + "\nwait 0.5\n" + c.press + "\nwait 0.5\nprint screens");
    ASSERT_FALSE(p.error) << p.error->text();
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines.back(), c.afterward);
    EXPECT_FALSE(session.leaderboardScreen().isOpen());
    EXPECT_FALSE(session.adScreen().videoShown());
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredPressTest,
    ::testing::Values(CoverCase{"Leaderboard", "press GoogleService.OnShowOrder\nwait 0.1\n", "press UIMain.OnBtnPlay",
                                "leaderboardScreen", "screens panelMainMenu", "press Leaderboard.OnBtnClose",
                                "screens panelGameMenu"},
                      CoverCase{"Video", "wait 2.5\npress UIMain.OnBtnShop\npress UIStore.OnBtnStorePlayAd\nwait 1\n",
                                "press UIStore.OnBtnClose", "testAdVideo", "screens panelMainMenu panelStore",
                                "press TestAd.OnBtnClose", "screens panelMainMenu"}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });

// The index matches the day shown on the cell, so 3 gives Day3, and 8 is past the last of the
// seven. The two lines printed before the failing step remain in the output.
TEST_F(ScriptPlayerTest, CellsAreChosenByTheirIndex) {
    Played p = play("print text DaySignItem.txtDay 3\nprint text DaySignItem.txtDay 7\nprint text DaySignItem.txtDay 8",
                    [this] { ui().pushUi(ui().panelDaySign.get()); });
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->text(), "script line 3: print text DaySignItem.txtDay 8: no widget is bound to that name with that index");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(p.lines, (std::vector<std::string>{"text Day3", "text Day7"}));
}

TEST_F(ScriptPlayerTest, UntilStopsInTheFrameOfItsEventBeforeTheBuiltInPlayerActs) {
    // The built-in player presses NEXT as soon as the passed screen is on top; stopped in that
    // frame and switched off, it never does.
    Played p = play("press UIMain.OnBtnPlay\nautoplay on\nuntil pass\nprint screens\nuntil screen panelPass\nautoplay off\n"
                    "wait 3\nprint screens\nprint text UIPass.btnNext");
    ASSERT_FALSE(p.error) << p.error->text();
    EXPECT_TRUE(std::any_of(p.lines.begin(), p.lines.end(),
                            [](const std::string& l) { return l.rfind("level 1 passed", 0) == 0; }))
        << lines(p);
    // Compares whole lines, so the later "screens panelGameMenu panelPass" can't stand in for it.
    // Finding the shorter line means until pass returned while the pass screen was not yet open.
    auto at = std::find(p.lines.begin(), p.lines.end(), "screens panelGameMenu");
    EXPECT_NE(at, p.lines.end()) << "the pass is seen before its screen opens: " << lines(p);
    EXPECT_EQ(p.lines.back(), "text NEXT");
    EXPECT_EQ(p.lines[p.lines.size() - 2], "screens panelGameMenu panelPass");
    // The saved level goes up when NEXT is pressed, not when the level is passed, so 0 shows that
    // the built-in player was stopped in time.
    EXPECT_EQ(PlayerData::ins->data.level, 0) << "NEXT was never pressed";
}

TEST_F(ScriptPlayerTest, AnUntilThatNeverSeesItsEventFailsAfterItsTime) {
    Played p = play("wait 1\nuntil fail 2.5");
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->text(), "script line 2: until fail: not within 2.5 s of game time (on top: panelMainMenu)");
    // One second of wait plus the limit of 2.5 makes 3.5 on a clock that began with this test's
    // session. The tolerance leaves room for time that advances in whole frames.
    EXPECT_NEAR(session.world().time(), 3.5, 0.05);

    // A misspelt panel gets an error of its own that lists the known names, rather than a time-out
    // message.
    p = play("until screen panelNowhere");
    ASSERT_TRUE(p.error);
    EXPECT_NE(p.error->text().find("script line 1: until screen: no screen is called panelNowhere (panelMainMenu"),
              std::string::npos)
        << p.error->text();

    // The default limit is a minute of game time.
    double before = session.world().time();
    p = play("until screen panelPause");
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->text(), "script line 1: until screen panelPause: not within 60 s of game time (on top: panelMainMenu)");
    // Measured from a saved start, since the scripts above have already moved the session's clock.
    EXPECT_NEAR(session.world().time() - before, 60, 0.05);
}

TEST_F(ScriptPlayerTest, DragTurnsTheTowerAndTapPressesWhatLiesThere) {
    // PLAY lies at the middle of the reference, 50 below its centre: 690 from the top.
    Played p = play("tap 360 100\nprint screens\ntap 360 690\nwait 3.5");
    ASSERT_FALSE(p.error) << p.error->text();
    EXPECT_EQ(p.lines.front(), "screens panelMainMenu") << "a tap on nothing does nothing";
    ASSERT_TRUE(scene().activeStage) << "the tap on PLAY started a level";
    float start = towerAngle();
    // Each drag is a script of its own in the same level, so the angle can be read between them.
    play("drag 150");
    float right = towerAngle();
    play("drag -150");
    float back = towerAngle();
    // Gives the shortest signed turn, since a plain difference jumps where the angle wraps: from
    // 350 to 10 is -340, which becomes 20.
    auto turned = [](float from, float to) { return std::remainder(to - from, 360.0f); };
    EXPECT_GT(std::fabs(turned(start, right)), 5) << start << " -> " << right;
    EXPECT_NEAR(turned(start, back), 0, 1.0f) << "the same drag back turns it back";
}

TEST_F(ScriptPlayerTest, SlideMovesTheSliderThroughThePointer) {
    Played p = play("slide UIConfig.sensitivity 7.9\nprint profile\nslide UIConfig.sensitivity 10\nslide UIConfig.sensitivity 11",
                    [this] { ui().pushUi(ui().panelConfig.get()); });
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->text(), "script line 4: slide UIConfig.sensitivity: 11 is outside 0 to 10");
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_NE(p.lines[0].find("\"mouseSensitivity\":7"), std::string::npos) << p.lines[0];
    EXPECT_EQ(PlayerData::ins->data.mouseSensitivity, 10);

    // With the settings closed the same slider name is refused, because a slide has to find its
    // slider on the screen on top.
    ui().popUi();
    p = play("slide UIConfig.sensitivity 3");
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->text(),
              "script line 1: slide UIConfig.sensitivity: no active slider of that name on the screen on top (panelMainMenu)");
}

TEST_F(ScriptPlayerTest, PrintLogShowsTheLinesWrittenSinceTheLastOne) {
    // The first print log takes the recorded line and the second finds nothing new, so it prints
    // nothing at all rather than an empty entry.
    Played p = play("print log\nprint log", [] { engine::Log::line("profile: a line for the script"); });
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.lines, (std::vector<std::string>{"log profile: a line for the script"}));
}

TEST_F(ScriptPlayerTest, AdsSetsATestNetworksBehaviour) {
    Played p = play("ads admob=nofill\nads applovin=slow");
    ASSERT_FALSE(p.error) << p.error->text();
    // The behaviour is set on the session's own networks, so it can still be read here after the
    // player is gone.
    EXPECT_EQ(session.adNetworks().find("admob")->behaviour(), platform::AdBehaviour::NoFill);
    EXPECT_EQ(session.adNetworks().find("applovin")->behaviour(), platform::AdBehaviour::Slow);
}

}  // namespace
