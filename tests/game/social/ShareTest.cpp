/*
 * Checks sharing and screen capture by recording what crosses the platform interfaces and
 * comparing it, order included, with expected lists. Share::shareImage() works through the static
 * Share::bridge, which each sharing test points at a bridge on its own stack and sets back to null
 * before that bridge is destroyed. Behind the bridge the text goes to a share sheet, else to the
 * clipboard with a note of the outcome, and with neither it is just logged. The capture test
 * injects a recording capture and a fixed clock, so file names can be compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "engine/util/Log.h"
#include "game/social/ScreenCaptureUtil.h"
#include "game/social/Screenshot.h"
#include "game/social/Share.h"
#include "platform/Clipboard.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"
#include "platform/local/FixedLocalClock.h"
#include "platform/local/LocalAndroidBridge.h"

namespace {

using platform::BridgeObject;
using platform::BridgeValue;

// Renders a bridge value for the step list. Objects appear merely as "object" or "null", so the
// expected steps do not depend on which object was passed.
std::string describe(const BridgeValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (const auto* o = std::get_if<BridgeObject>(&v)) return *o ? "object" : "null";
    return "nothing";
}
std::string describe(const std::vector<BridgeValue>& args) {
    std::string out;
    // No value renders as empty text, so an empty result marks the first argument, the one that
    // gets no comma before it.
    for (const auto& a : args) out += (out.empty() ? "" : ", ") + describe(a);
    return out;
}

// Writes down every operation that crosses the bridge, and passes it on to the desktop's.
class RecordingBridge final : public platform::AndroidBridge {
public:
    // Holds a reference, so the inner bridge must outlive this one.
    explicit RecordingBridge(platform::AndroidBridge& inner) : inner_(inner) {}
    std::vector<std::string> steps;

    BridgeObject findClass(const std::string& name) override {
        steps.push_back("class " + name);
        return inner_.findClass(name);
    }
    BridgeObject newObject(const std::string& name, const std::vector<BridgeValue>& args) override {
        steps.push_back("new " + name + "(" + describe(args) + ")");
        return inner_.newObject(name, args);
    }
    BridgeValue getStatic(BridgeObject cls, const std::string& field) override {
        // Read before it is recorded, unlike the other operations, because the step line includes
        // the value that came back.
        BridgeValue v = inner_.getStatic(cls, field);
        steps.push_back("static " + field + " = " + describe(v));
        return v;
    }
    BridgeValue call(BridgeObject target, const std::string& method,
                     const std::vector<BridgeValue>& args) override {
        steps.push_back("call " + method + "(" + describe(args) + ")");
        return inner_.call(target, method, args);
    }

private:
    platform::AndroidBridge& inner_;
};

// Takes the text, or refuses it as a browser may; answers at once.
struct FakeClipboard final : platform::Clipboard {
    bool refuses = false;
    std::vector<std::string> texts;
    // Runs the callback before returning, so the note that follows a copy is already there when
    // shareImage() comes back. A refused text is left out of the record.
    void setText(const std::string& text, std::function<void(bool)> done) override {
        if (!refuses) texts.push_back(text);
        done(!refuses);
    }
};

const char* kStoreUrl = "https://play.google.com/store/apps/details?id=org.example.corvalin";

TEST(ShareTest, TheNineStepsBuildASendIntentAndStartItDirectly) {
    FakeClipboard clipboard;
    std::vector<std::string> notes;
    engine::LogCapture log;
    // No share sheet is set on this bridge, so the started intent ends at the clipboard and the
    // "Copied" note.
    platform::LocalAndroidBridge desktop(&clipboard, [&](const std::string& n) { notes.push_back(n); });
    RecordingBridge bridge(desktop);
    Share::bridge = &bridge;
    Share::shareImage("Share a nice game", "Corvalin", kStoreUrl, "");
    Share::bridge = nullptr;

    // The nine numbered steps make fourteen bridge operations. Steps 3, 5, 6 and 7 each read a
    // constant from the intent class and then pass it to a call, and step 8 finds the activity
    // class before reading the running activity from it.
    const std::vector<std::string> expected = {
        "class android.content.Intent",                         // 1
        "new android.content.Intent()",                         // 2
        "static ACTION_SEND = \"android.intent.action.SEND\"",  // 3
        "call setAction(\"android.intent.action.SEND\")",
        "call setType(\"image/png\")",                              // 4
        "static EXTRA_SUBJECT = \"android.intent.extra.SUBJECT\"",  // 5
        "call putExtra(\"android.intent.extra.SUBJECT\", \"Share a nice game\")",
        "static EXTRA_TITLE = \"android.intent.extra.TITLE\"",  // 6
        "call putExtra(\"android.intent.extra.TITLE\", \"Corvalin\")",
        "static EXTRA_TEXT = \"android.intent.extra.TEXT\"",  // 7
        std::string("call putExtra(\"android.intent.extra.TEXT\", \"") + kStoreUrl + "\")",
        "class org.corvalin.app.GameActivity",  // 8
        "static currentActivity = object",
        "call startActivity(object)",  // 9
    };
    EXPECT_EQ(bridge.steps, expected);
    EXPECT_EQ(clipboard.texts, std::vector<std::string>{kStoreUrl});
    EXPECT_EQ(notes, std::vector<std::string>{"Copied"});
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             std::string("share: subject \"Share a nice game\" title \"Corvalin\" text \"") +
                             kStoreUrl + "\""});
    EXPECT_EQ(desktop.objectCount(), 3u) << "two classes and the activity: the started intent is let go";
}

// Returning false stands for a system without a sheet, which sends the bridge on to the clipboard.
struct FakeShareSheet final : platform::ShareSheet {
    bool present = true;
    std::vector<std::string> shared;
    bool share(const std::string& title, const std::string& text) override {
        if (present) shared.push_back(title + " | " + text);
        return present;
    }
};

TEST(ShareTest, ASystemShareSheetTakesTheTextElseTheClipboardWithANoteOfWhetherItTookIt) {
    const std::string shareLine =
        std::string("share: subject \"Share a nice game\" title \"Corvalin\" text \"") + kStoreUrl + "\"";
    // What goes in (sheet, refuses) and what must come out of each record. With a sheet the
    // clipboard is never asked, so its refuses flag has no effect in that row.
    struct Case {
        const char* what;
        bool sheet, refuses;
        std::vector<std::string> shared, copied, notes, extraLog;
    } cases[] = {
        {"with a sheet", true, false, {std::string("Corvalin | ") + kStoreUrl}, {}, {}, {}},
        {"without a sheet", false, false, {}, {kStoreUrl}, {"Copied"}, {}},
        {"the clipboard refuses", false, true, {}, {}, {"Could not copy"},
         {"share: the clipboard refused the text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboard clipboard;
        clipboard.refuses = c.refuses;
        FakeShareSheet sheet;
        sheet.present = c.sheet;
        std::vector<std::string> notes;
        engine::LogCapture log;
        platform::LocalAndroidBridge bridge(&clipboard, [&](const std::string& n) { notes.push_back(n); });
        bridge.setShareSheet(&sheet);
        Share::bridge = &bridge;
        Share::shareImage("Share a nice game", "Corvalin", kStoreUrl, "");
        // The bridge dies at the end of this pass of the loop, so the static pointer must not keep
        // its address.
        Share::bridge = nullptr;
        EXPECT_EQ(sheet.shared, c.shared);
        EXPECT_EQ(clipboard.texts, c.copied);
        EXPECT_EQ(notes, c.notes);
        // The share line is logged first in every case, whichever way the text goes; a refusal
        // adds its own line after it.
        std::vector<std::string> lines{shareLine};
        lines.insert(lines.end(), c.extraLog.begin(), c.extraLog.end());
        EXPECT_EQ(log.lines, lines);
    }
}

TEST(ShareTest, HeadlessTheShareIsOnlyLoggedAndAFaultyCallIsReportedNotThrown) {
    engine::LogCapture log;
    // Built with neither clipboard nor note callback, so the share has nowhere to go but the log.
    platform::LocalAndroidBridge desktop;
    Share::bridge = &desktop;
    Share::shareImage("s", "t", "https://example.org/", "");
    Share::bridge = nullptr;
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"share: subject \"s\" title \"t\" text \"https://example.org/\""});

    // From here the bridge is called directly with faulty requests. Each must come back with an
    // empty result or do nothing, and leave one log line, in the order of the calls.
    log.lines.clear();
    EXPECT_FALSE(desktop.findClass("android.net.Uri"));
    BridgeObject intent = desktop.newObject("android.content.Intent", {});
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(desktop.call(intent, "putExtra", {std::string("only one")})));
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(desktop.call(BridgeObject{}, "startActivity", {intent})));
    // The activity is fetched as the game does it, so the last call has a real target and fails
    // because of the intent alone. std::get would throw here if the field were not an object.
    BridgeValue activity =
        desktop.getStatic(desktop.findClass(platform::AndroidBridge::kGameActivityClass), "currentActivity");
    desktop.call(std::get<BridgeObject>(activity), "startActivity", {intent});  // no action set
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "android bridge: no class android.net.Uri",
                  "android bridge: no method putExtra of android.content.Intent taking these arguments",
                  "android bridge: method startActivity called on null",
                  "android bridge: no activity handles the action \"\"",
              }));
}

// Each capture also writes a log line of its own, so that a test sees it among the game's lines.
struct RecordingCapture final : platform::ScreenCapture {
    std::vector<std::string> files;
    void captureScreenshot(const std::string& name) override {
        files.push_back(name);
        engine::Log::line("(captured " + name + ")");
    }
};

TEST(ScreenCaptureTest, EachPressNamesANewFileFromTheTicksAndScreenshotKeepsOneFile) {
    RecordingCapture capture;
    // The date is day 739,972 and the time 57,909 seconds into it, together 63,933,638,709
    // seconds. At ten million ticks a second the added 1,234,567 fill the last seven digits, which
    // gives 639336387091234567.
    platform::FixedLocalClock clock(platform::ticksFromCivil(2026, 12, 23, 16, 5, 9) + 1234567);
    engine::LogCapture log;
    ScreenCaptureUtil util;
    util.screenCapture = &capture;
    util.clock = &clock;
    util.onBtnClickCapture();
    // The clock stands still by itself, so without this tick the second press would produce the
    // first name again. One tick is the smallest step and changes the last digit from 7 to 8.
    clock.advance(1);
    util.onBtnClickCapture();
    // The clock is not moved before the third press, so its ticks equal those of the second and
    // the names differ by the prefix alone.
    util.screenCaptureName = "";
    util.onBtnClickCapture();
    ASSERT_EQ(capture.files.size(), 3u);
    EXPECT_EQ(capture.files[0], "sc639336387091234567.png");
    EXPECT_TRUE(std::regex_match(capture.files[1], std::regex("sc[0-9]{18}\\.png")));
    EXPECT_NE(capture.files[0], capture.files[1]);
    EXPECT_EQ(capture.files[2], "639336387091234568.png") << "no prefix: the ticks and .png only";
    EXPECT_EQ(log.lines[0], "screen capture:" + capture.files[0]);
    EXPECT_EQ(log.lines[1], "(captured " + capture.files[0] + ")") << "the name is logged, then captured";

    log.lines.clear();
    // Needs no clock, because its file name is fixed and a second capture asks for the same file.
    Screenshot shot;
    shot.screenCapture = &capture;
    shot.captureScreen();
    shot.captureScreen();
    EXPECT_EQ(capture.files[3], "Screenshot.png");
    EXPECT_EQ(capture.files[4], "Screenshot.png");
    // The order is the reverse of the one above: here the capture's own line comes before the
    // game's.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"(captured Screenshot.png)", "capture screen",
                                                   "(captured Screenshot.png)", "capture screen"}))
        << "captured, then logged";
}

}  // namespace
