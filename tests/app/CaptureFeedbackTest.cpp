// The photo button as a window takes its picture: the window is a fake that is asked for the
// picture and says later whether it wrote it.
#include <algorithm>
#include <regex>

#include "engine/util/Log.h"
#include "platform/WindowScreenCapture.h"
#include "tests/app/GameFixture.h"

namespace {

// The fixture stands in for the window: it keeps each request the game hands over and writes
// nothing, so a test chooses the moment of the answer by calling written on the stored request.
class CaptureFeedbackTest : public GameTest {
protected:
    void connectWindow() {
        session.screenCapture().connect([this](platform::CaptureRequest r) { asked.push_back(std::move(r)); });
    }
    // The assertion in here ends only this helper, not the test that called it, so the panel check
    // guards the second tap and the callers check the number of requests themselves.
    void pressPhotoWhilePaused() {
        startLevel();
        frames(30);
        tap("UIGame.OnBtnPause");
        ASSERT_EQ(top(), ui().panelPause.get());
        tap("ScreenCaptureUtil.onBtnClickCapture");
    }
    std::string note() { return session.screenNote().showing(); }
    float flash() { return session.screenFlash().alpha(); }

    std::vector<platform::CaptureRequest> asked;
};

TEST_F(CaptureFeedbackTest, APictureWrittenOrNotIsToldAtTheStartOfTheNextFrame) {
    struct Case {
        bool saved;
        const char* note;
        bool flashes;
    };
    for (const Case& c : {Case{true, "Saved", true}, Case{false, "Could not save", false}}) {
        SCOPED_TRACE(c.note);
        // Both cases run in one fixture, so the first case's request has to go or the count of one
        // below would fail in the second.
        asked.clear();
        connectWindow();
        pressPhotoWhilePaused();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(std::regex_match(asked[0].fileName, std::regex("sc[0-9]{18}\\.png"))) << asked[0].fileName;
        EXPECT_EQ(note(), "") << "nothing said before the window has written the picture";

        asked[0].written(c.saved);
        EXPECT_EQ(note(), "") << "the outcome waits for the game's next frame";
        frames(1);
        EXPECT_EQ(note(), c.note);
        EXPECT_EQ(flash() > 0.5f, c.flashes);
        EXPECT_EQ(top(), ui().panelPause.get()) << "the pause screen stays";

        // The flash is short and fading; the note stays a moment longer.
        const float bright = flash();
        frames(6);
        if (c.flashes) {
            EXPECT_LT(flash(), bright);
        }
        // By now 21 frames have passed since the answer (1 + 6 + 14), which ends the flash but not
        // the note; 90 more end the note.
        frames(14);
        EXPECT_EQ(flash(), 0);
        EXPECT_EQ(note(), c.note);
        frames(90);
        EXPECT_EQ(note(), "");
        // The second case starts a level and pauses again, so it has to begin from the main menu
        // with no pause screen open.
        ui().goBackMainMenu();
        frames(1);
    }
}

// The picture shows the game: the pause screen its button is on, and the notes and flash of
// an earlier picture, are left out of it.
TEST_F(CaptureFeedbackTest, ThePictureLeavesOutThePauseScreenAndTheNotes) {
    connectWindow();
    pressPhotoWhilePaused();
    asked[0].written(true);
    frames(1);
    tap("ScreenCaptureUtil.onBtnClickCapture");
    ASSERT_EQ(asked.size(), 2u);
    const auto leftOut = asked[1].leftOutObjects();
    auto isLeftOut = [&](const engine::GameObject& o) {
        return std::any_of(leftOut.begin(), leftOut.end(), [&](auto* out) { return o.isDescendantOf(out); });
    };
    EXPECT_TRUE(isLeftOut(*ui().panelPause));
    EXPECT_FALSE(isLeftOut(*ui().panelGameMenu)) << "the game's own display is in the picture";
    int shown = 0;
    for (const auto& o : session.world().objects()) {
        if (o->name != "flash" && o->name != "note") continue;
        ++shown;
        EXPECT_TRUE(isLeftOut(*o)) << o->name;
    }
    // Without this count the loop would pass when neither object exists, because its checks would
    // not run at all.
    EXPECT_EQ(shown, 2) << "the flash and the Saved note of the first picture are on screen";
}

TEST_F(CaptureFeedbackTest, HeadlessNothingIsWrittenOneLineSaysSoAndNothingIsShown) {
    // The capture has to exist before the button is pressed, or the lines logged by the press
    // would be missed.
    engine::LogCapture log;
    pressPhotoWhilePaused();
    frames(5);
    int written = 0, notWritten = 0;
    for (const std::string& line : log.lines) {
        // regex_match has to cover the whole line, so the "no window" line is not counted here
        // too, and each counter grows by 0 or 1 per line.
        written += std::regex_match(line, std::regex("screen capture:sc[0-9]{18}\\.png"));
        notWritten +=
            std::regex_match(line, std::regex("screen capture: no window to capture, sc[0-9]{18}\\.png not written"));
    }
    EXPECT_EQ(written, 1);
    EXPECT_EQ(notWritten, 1);
    EXPECT_EQ(note(), "");
    EXPECT_EQ(flash(), 0);
}

}  // namespace
