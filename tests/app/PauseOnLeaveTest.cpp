// The player leaves (the page is hidden, the window minimised) and comes back: a level in play
// pauses as its pause button does, once, and the sound holds still until they are back.
#include <functional>

#include "tests/app/GameFixture.h"

namespace {

class PauseOnLeave : public GameTest {
protected:
    bool silenced() { return session.recordedAudio().silenced; }
};

TEST_F(PauseOnLeave, ALevelInPlayPausesOnceAndTheSoundComesBackWithThePlayer) {
    startLevel();
    frames(2);
    session.setAway(true);
    ASSERT_EQ(top(), ui().panelPause.get());
    EXPECT_TRUE(silenced());
    // Away while already away: this call must leave the stack as the first one made it.
    session.setAway(true);
    EXPECT_EQ(ui().uiStack.size(), 1u) << "a second hiding stacks no second pause";
    EXPECT_FALSE(GameState::finished);

    session.setAway(false);
    EXPECT_FALSE(silenced());
    EXPECT_EQ(top(), ui().panelPause.get()) << "back on the pause screen, for the player to go on";
}

// Every case begins on the main menu with nothing stacked; show() then brings up its own screen,
// and going away must change neither the top screen nor the height of the stack.
TEST_F(PauseOnLeave, OtherScreensStayAsTheyAreAndOnlyTheSoundStops) {
    struct Case {
        const char* what;
        std::function<void()> show;
    } cases[] = {
        {"the main menu", [] {}},
        {"the settings over a level",
         [this] {
             startLevel();
             ui().pushUi(ui().panelConfig.get());
         }},
        {"the fail screen, its countdown running",
         [this] {
             startLevel();
             scene().finishLevel(false);
         }},
        {"a level just passed, before its screen",
         [this] {
             startLevel();
             // A pass finishes the level at once but its screen comes 2 s later, so two frames on
             // the stack is still empty, and going away must not put a pause there.
             scene().finishLevel(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        frames(2);
        engine::GameObject* shown = top();
        const size_t stacked = ui().uiStack.size();
        session.setAway(true);
        EXPECT_EQ(top(), shown);
        EXPECT_EQ(ui().uiStack.size(), stacked);
        EXPECT_TRUE(silenced());
        session.setAway(false);
        EXPECT_FALSE(silenced());
        while (ui().hasPopUi()) ui().popUi();
        // With the overlays popped by the loop above, this puts the session back where the next
        // case expects to start.
        ui().goBackMainMenu();
    }
}

}  // namespace
