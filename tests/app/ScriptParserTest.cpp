/*
 * Feeds script text to ScriptParser and checks the Script that comes back: steps with their fields
 * filled in, or one error and no steps. Good lines go through a helper that parses a single line
 * and hands back its one step, while bad ones sit in a table of text, line number and message. The
 * remaining tests cover input refused as a whole (too large, missing, a FIFO) and run the fuzz
 * harness's check over its seed files and a few awkward byte strings.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <sstream>

#include "session/ScriptParser.h"
#include "tests/fuzz/ScriptTextFuzz.h"

namespace {

using Kind = ScriptStep::Kind;

// Parses one line and returns its step, reporting the line itself when it yields an error or some
// other number of steps. The error text in the first check is built just when that check fails,
// which is when there is an error to dereference.
ScriptStep only(const std::string& line) {
    Script s = ScriptParser::parse(line);
    EXPECT_FALSE(s.error) << line << ": " << s.error->text();
    EXPECT_EQ(s.steps.size(), 1u) << line;
    // A failed EXPECT does not stop the test, so an empty list must not reach front(); a default
    // step is returned and the caller's own checks go on.
    return s.steps.empty() ? ScriptStep{} : s.steps.front();
}

TEST(ScriptParserTest, ReadsEveryStep) {
    ScriptStep press = only("press UIStore.OnBtnUnlockBall 3");
    EXPECT_EQ(press.kind, Kind::Press);
    EXPECT_EQ(press.name, "UIStore.OnBtnUnlockBall");
    EXPECT_EQ(press.index, 3);
    // A press without an index comes back as -1, which can't clash with a given one because those
    // run from 0 to 9999.
    EXPECT_EQ(only("press UIFail.OnBtnContinue").index, -1);

    ScriptStep drag = only("drag -120.5");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(drag.x, -120.5f);

    // Both values sit on the edge of what is accepted: X may be 720 itself and Y may be 0, while
    // the error table below has 721 and -1 refused.
    ScriptStep tap = only("tap 720 0");
    EXPECT_EQ(tap.kind, Kind::Tap);
    EXPECT_FLOAT_EQ(tap.x, 720);
    EXPECT_FLOAT_EQ(tap.y, 0);

    ScriptStep slide = only("slide UIConfig.sensitivity 7.9");
    EXPECT_EQ(slide.kind, Kind::Slide);
    EXPECT_EQ(slide.name, "UIConfig.sensitivity");
    EXPECT_FLOAT_EQ(slide.x, 7.9f);

    ScriptStep wait = only("wait 2.5");
    EXPECT_EQ(wait.kind, Kind::Wait);
    EXPECT_FLOAT_EQ(wait.x, 2.5f);

    ScriptStep pass = only("until pass");
    EXPECT_EQ(pass.kind, Kind::Until);
    EXPECT_EQ(pass.event, ScriptStep::Event::Pass);
    // With no limit written, seconds stays unset, so the parser leaves the choice of a default to
    // whoever plays the step.
    EXPECT_FALSE(pass.seconds);
    EXPECT_EQ(only("until fail 5").event, ScriptStep::Event::Fail);
    EXPECT_FLOAT_EQ(*only("until fail 5").seconds, 5);
    ScriptStep screen = only("until screen panelFailMenu 12");
    EXPECT_EQ(screen.event, ScriptStep::Event::Screen);
    EXPECT_EQ(screen.name, "panelFailMenu");
    EXPECT_FLOAT_EQ(*screen.seconds, 12);

    EXPECT_TRUE(only("autoplay on").on);
    EXPECT_FALSE(only("autoplay off").on);

    EXPECT_EQ(only("print profile").report, ScriptStep::Report::Profile);
    EXPECT_EQ(only("print screens").report, ScriptStep::Report::Screens);
    EXPECT_EQ(only("print tower").report, ScriptStep::Report::Tower);
    EXPECT_EQ(only("print log").report, ScriptStep::Report::Log);
    ScriptStep text = only("print text DaySignItem.txtPrize 2");
    EXPECT_EQ(text.report, ScriptStep::Report::Text);
    EXPECT_EQ(text.name, "DaySignItem.txtPrize");
    EXPECT_EQ(text.index, 2);
    ScriptStep state = only("print state UIFail.btnContinue");
    EXPECT_EQ(state.report, ScriptStep::Report::State);
    EXPECT_EQ(state.index, -1);

    // The one word after ads is split at the equals sign: the network goes to name, the behaviour
    // to value.
    ScriptStep ads = only("ads applovin=closeearly");
    EXPECT_EQ(ads.kind, Kind::Ads);
    EXPECT_EQ(ads.name, "applovin");
    EXPECT_EQ(ads.value, "closeearly");
}

TEST(ScriptParserTest, CommentsBlankLinesTabsAndCrlfAreNotSteps) {
    Script s = ScriptParser::parse("# a demo\r\n\r\n  wait 1   # a second\r\n\tprint\tscreens\n#\n");
    ASSERT_FALSE(s.error);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[1].line, 4);
    EXPECT_EQ(s.steps[1].report, ScriptStep::Report::Screens);
}

TEST(ScriptParserTest, ABadLineIsOneErrorNamingItAndNoStepsRun) {
    // The message is a part of the expected error text, so a case may quote just the piece that
    // matters; the line number is compared exactly.
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wait 1\njump 3", 2, "unknown step 'jump'"},
        {"press", 1, "usage: press Handler [N]"},
        {"press OnBtnPlay", 1, "expected a name like UIFail.OnBtnContinue, got 'OnBtnPlay'"},
        {"press UIMain.OnBtnPlay x", 1, "press: expected a whole number, got 'x'"},
        {"press UIStore.OnBtnUnlockBall -1", 1, "out of range (0 to 9999)"},
        {"press UIStore.OnBtnUnlockBall 99999999999999999999", 1, "out of range"},
        {"drag", 1, "usage: drag DX"},
        {"drag 10px", 1, "drag: expected a number, got '10px'"},
        {"tap 721 10", 1, "tap X: '721' is out of range (0 to 720)"},
        {"tap 10 -1", 1, "tap Y: '-1' is out of range (0 to 1280)"},
        {"tap 10", 1, "usage: tap X Y"},
        {"slide UIConfig.sensitivity nan", 1, "out of range"},
        {"wait -1", 1, "wait: '-1' is out of range"},
        {"wait inf", 1, "out of range"},
        {"wait 1e39", 1, "out of range"},
        {"until", 1, "usage: until pass|fail|screen PANEL [SECONDS]"},
        {"until win", 1, "until: expected pass, fail or screen, got 'win'"},
        {"until screen", 1, "usage: until screen PANEL [SECONDS]"},
        {"until screen panel.Pass", 1, "expected a panel name like panelFailMenu"},
        {"until pass 0", 1, "the time limit must be more than 0 seconds"},
        {"until pass 3 4", 1, "usage:"},
        {"autoplay yes", 1, "autoplay: expected on or off, got 'yes'"},
        {"print", 1, "usage: print"},
        {"print everything", 1, "print: expected profile, screens, log, tower, text or state"},
        {"print text", 1, "usage: print text Component.field [N]"},
        {"print screens now", 1, "usage: print"},
        {"ads admob", 1, "ads: expected fill, nofill, closeearly, slow or off"},
        {"ads unity=fill", 1, "ads: expected the network admob or applovin"},
        {"wait 1\ntap 1\x01 2", 2, "control byte 1"},
        {"wait 1\n" + std::string(1001, 'w'), 2, "longer than 1000 characters"},
        {"until pass 3600\n" + std::string(24, '\n') + [] {
             std::string many;
             for (int i = 0; i < 24; ++i) many += "wait 3600\n";
             return many;
         }(),
         49, "longer than 86400 seconds of game time"},
    };
    for (const Case& c : cases) {
        Script s = ScriptParser::parse(c.text);
        // An ASSERT, since the checks below dereference the error.
        ASSERT_TRUE(s.error) << c.text;
        EXPECT_TRUE(s.steps.empty()) << c.text;
        EXPECT_EQ(s.error->line, c.line) << c.text;
        EXPECT_NE(s.error->text().find(c.message), std::string::npos) << c.text << " -> " << s.error->text();
        // rfind from position 0 matches at the very start or nowhere, so this checks that the text
        // opens with the line number.
        EXPECT_EQ(s.error->text().rfind("script line " + std::to_string(c.line) + ": ", 0), 0u) << s.error->text();
    }
}

TEST(ScriptParserTest, AFileTooLargeOrMissingIsRefusedWhole) {
    // One byte over the limit. The text is also a single line far longer than 1000 characters, so
    // the exact message below shows that the size is checked before the lines are.
    Script big = ScriptParser::parse(std::string(ScriptParser::kMaxBytes + 1, '#'));
    ASSERT_TRUE(big.error);
    EXPECT_EQ(big.error->text(), "script: the script is larger than 1048576 bytes");

    Script missing = ScriptParser::parseFile("/nonexistent/corvalin/script.txt");
    ASSERT_TRUE(missing.error);
    // Errors about the whole script start with "script:" and carry no line number, and a failed
    // read adds the system's reason.
    EXPECT_EQ(missing.error->text(), "script: cannot read /nonexistent/corvalin/script.txt: No such file or directory");
}

// A FIFO with no writer would hold the reader for ever: it is refused at once.
TEST(ScriptParserTest, AFifoIsRefusedAtOnce) {
    // The process id keeps test processes running side by side from sharing a path, and the remove
    // below clears a leftover that would make mkfifo fail.
    const auto fifo = std::filesystem::temp_directory_path() / ("corvalin-script-fifo-" + std::to_string(getpid()));
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The read runs on its own thread so that this one can give up waiting after 10 seconds.
    // launch::async matters: a deferred task would not start until get().
    auto parsed = std::async(std::launch::async, [&] { return ScriptParser::parseFile(fifo); });
    if (parsed.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waits on the FIFO";
        // A writer that comes and goes lets the blocked reader end.
        int writer = ::open(fifo.c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
    }
    // get() comes before the remove, so the path exists for as long as the reader may need it.
    Script s = parsed.get();
    std::filesystem::remove(fifo);
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->text(), "script: " + fifo.string() + " is not a regular file");
}

// The fuzz harness holds on its seed inputs and on bytes no editor writes.
TEST(ScriptParserTest, FuzzHarnessHoldsOnItsSeedsAndHostileBytes) {
    auto seeds = std::filesystem::path(CORVALIN_FUZZ_INPUTS) / "script";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        // Binary mode keeps carriage returns and other odd bytes as they are in the seed file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        EXPECT_EQ(scriptTextProblem(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "") << entry.path();
        ++read;
    }
    // Guards against a seed directory that is nearly empty, where the loop would check next to
    // nothing and still pass.
    EXPECT_GE(read, 5) << seeds;

    // The NUL is built by count because a plain "\0" literal would convert to a string of no
    // characters. Two entries pass a limit: seven bytes over the maximum size, and 999 spaces plus
    // "wait 1", a line of 1005 characters.
    const std::vector<std::string> hostile = {
        std::string(1, '\0'), std::string(5000, '\xff'), std::string(ScriptParser::kMaxBytes + 7, '\n'),
        "wait 0x10", "tap 1e-50 1e-50", "press A.b 0000000000000000000000000000000000003", std::string(999, ' ') + "wait 1",
    };
    for (const std::string& text : hostile)
        EXPECT_EQ(scriptTextProblem(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "")
            << text.substr(0, 40);
}

}  // namespace
