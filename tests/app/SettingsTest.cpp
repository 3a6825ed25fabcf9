/*
 * Drives the settings screen, the pause screen beneath it and the picture toggle, and checks that
 * the widgets, the profile, the sound and the pause agree. Control runs from a widget to the
 * profile and from there to the audio, so a test flips a switch or moves the slider, looks at the
 * profile, and where sound matters runs frames and reads the recorded audio. The opposite way,
 * from the profile to the widgets, is taken only when the screen opens for the first time.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "game/screens/UIConfig.h"
#include "game/screens/UIPause.h"
#include "game/screens/togglebtn.h"
#include "tests/app/GameFixture.h"

namespace {

class SettingsTest : public GameTest {
protected:
    // The frame lets the freshly pushed screen do its first work before a test reads its widgets.
    // The panel keeps one UIConfig, so a reference from the first call can still be used after
    // closing and opening again.
    UIConfig& open() {
        ui().pushUi(ui().panelConfig.get());
        frames(1);
        return *ui().panelConfig->getComponent<UIConfig>();
    }
    PlayerData::Data& profile() { return PlayerData::ins->data; }
};

TEST_F(SettingsTest, FirstOpeningShowsTheProfileAndLaterOnesKeepTheWidgets) {
    UIConfig& settings = open();
    EXPECT_FLOAT_EQ(settings.sensitivity->value, 5);
    EXPECT_TRUE(settings.btnEffectOn->isOn);
    EXPECT_TRUE(settings.btnMusicOn->isOn);
    settings.OnBtnClose();
    EXPECT_FALSE(ui().hasPopUi());

    profile().mouseSensitivity = 2;  // changed behind the screen's back
    profile().effectOn = false;
    open();
    EXPECT_FLOAT_EQ(settings.sensitivity->value, 5) << "the profile is read at the first opening only";
    EXPECT_TRUE(settings.btnEffectOn->isOn);
}

// Filling the widgets must not write back to the profile: a slider or switch that reported its
// default while being set up would turn the stored 0 and false into something else.
TEST_F(SettingsTest, FirstOpeningOfAProfileWithEverythingOff) {
    profile().mouseSensitivity = 0;
    profile().effectOn = false;
    profile().musicOn = false;
    UIConfig& settings = open();
    EXPECT_FLOAT_EQ(settings.sensitivity->value, 0);
    EXPECT_FALSE(settings.btnEffectOn->isOn);
    EXPECT_FALSE(settings.btnMusicOn->isOn);
    EXPECT_EQ(profile().mouseSensitivity, 0);
    EXPECT_FALSE(profile().effectOn);
}

// The widget keeps the fraction and the profile drops it: 9.99 is stored as 9, not rounded to 10,
// and 0.5 becomes 0.
TEST_F(SettingsTest, TheSliderIsTruncatedTowardZero) {
    UIConfig& settings = open();
    struct Case {
        float value;
        int stored;
    } cases[] = {{7.9f, 7}, {0.5f, 0}, {9.99f, 9}, {10, 10}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        settings.sensitivity->setValue(c.value);
        EXPECT_EQ(profile().mouseSensitivity, c.stored) << c.value;
    }
    // Dragged by the pointer to the far ends of the track, and beyond.
    engine::PointerState& pointer = session.world().pointer();
    // Every drag starts at the middle of the track. Press, move and release each get a frame of
    // their own, since input is looked at once per frame and steps put into one frame would be
    // lost. Positions are given in UI units and converted to the pixels the pointer works with.
    auto dragTo = [&](float uiX) {
        float x = 0, y = 0;
        engine::UiInput::toPixels(session.world(), settings.sensitivity->centerX(),
                                  settings.sensitivity->centerY(), x, y);
        pointer.press(x, y);
        frames(1);
        float px = 0, py = 0;
        engine::UiInput::toPixels(session.world(), uiX, settings.sensitivity->centerY(), px, py);
        pointer.moveTo(px, py);
        frames(1);
        pointer.release(px, py);
        frames(1);
    };
    // 1000 units lie beyond the end of the track, so the value has to stop at its limits of 10 and
    // 0.
    dragTo(settings.sensitivity->centerX() + 1000);
    EXPECT_EQ(profile().mouseSensitivity, 10);
    dragTo(settings.sensitivity->centerX() - 1000);
    EXPECT_EQ(profile().mouseSensitivity, 0);
}

TEST_F(SettingsTest, SoundEffectsOffSilenceEverySoundUntilSwitchedOn) {
    UIConfig& settings = open();
    settings.btnEffectOn->flip();
    EXPECT_FALSE(profile().effectOn);
    settings.OnBtnClose();
    startLevel();
    EXPECT_EQ(played("button"), 0) << "not even the start of a game";
    // The screen is closed here, and the switch still writes to the profile. The count of 1 below
    // therefore comes from the second start alone.
    settings.btnEffectOn->flip();
    EXPECT_TRUE(profile().effectOn);
    startLevel();
    EXPECT_EQ(played("button"), 1);
}

// Closing the settings uncovers the pause screen and must not resume the game with it. The ball's
// height is compared exactly, because even one frame of play in the 30 would move it.
TEST_F(SettingsTest, ClosedOverThePauseScreenTheGameIsStillPaused) {
    startLevel();
    ui().pushUi(ui().panelPause.get());
    ui().panelPause->getComponent<UIPause>()->OnBtnConfig();
    EXPECT_EQ(top(), ui().panelConfig.get());
    frames(1);
    ui().panelConfig->getComponent<UIConfig>()->OnBtnClose();
    EXPECT_EQ(top(), ui().panelPause.get());
    EXPECT_TRUE(ui().panelPause->activeSelf());
    float held = ballY();
    frames(30);
    EXPECT_EQ(ballY(), held);
}

TEST_F(SettingsTest, APictureToggleStartsFromTheMusicSwitchAndFlipsAtEveryClick) {
    // Both starting states are run, as the toggle takes its first state from the profile and its
    // picture has to follow.
    for (bool music : {true, false}) {
        profile().musicOn = music;
        engine::GameObject* o = session.world().createObject("toggle");
        o->addComponent<engine::Image>();
        auto* button = o->addComponent<engine::Button>();
        auto* toggle = o->addComponent<togglebtn>();
        toggle->active = "sound";
        toggle->inactive = "close";
        // The toggle reads the music switch in its first frame, so the profile and both sprite
        // names must be set before it.
        frames(1);
        auto* image = o->getComponent<engine::Image>();
        EXPECT_EQ(toggle->curActive, music);
        EXPECT_EQ(image->sprite, music ? "sound" : "close");
        std::vector<bool> heard;
        toggle->setCallBack([&heard](bool active) { heard.push_back(active); });
        button->click();
        EXPECT_EQ(image->sprite, music ? "close" : "sound");
        button->click();
        EXPECT_EQ(image->sprite, music ? "sound" : "close");
        toggle->setActive(false);
        EXPECT_EQ(image->sprite, "close");
        // setActive reports as a click does, even when nothing changes. Starting with music off,
        // the clicks give true and false, and setActive(false) then adds a second false.
        EXPECT_EQ(heard, (std::vector<bool>{!music, music, false}));
    }
}

TEST_F(SettingsTest, TheMusicPlaysWhileMusicIsOnWhateverTheEffectsDo) {
    // A reference, so each check below sees what is looping at that moment. The audio follows the
    // profile during a frame, which is why frames are run between a flip and its check.
    const std::string& looping = session.recordedAudio().looping;
    frames(1);
    EXPECT_EQ(looping, Config::ins->audios.bg) << "a fresh profile has music on";
    UIConfig& settings = open();
    settings.btnEffectOn->flip();
    frames(1);
    EXPECT_EQ(looping, Config::ins->audios.bg) << "the effects switch leaves the music alone";
    settings.btnMusicOn->flip();
    EXPECT_FALSE(profile().musicOn);
    frames(1);
    EXPECT_EQ(looping, "");
    settings.OnBtnClose();
    startLevel();
    frames(60);
    EXPECT_EQ(looping, "") << "off stays off through a game";
    open();
    settings.btnMusicOn->flip();
    frames(1);
    EXPECT_EQ(looping, Config::ins->audios.bg);
}

}  // namespace
