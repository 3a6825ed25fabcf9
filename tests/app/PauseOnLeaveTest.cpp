// The player leaves (the page is hidden): a level in play pauses as its pause button does, once.
#include "tests/app/GameFixture.h"

namespace {

class PauseOnLeave : public GameTest {};

TEST_F(PauseOnLeave, ALevelInPlayPausesOnceAndTheMenuStaysAsItIs) {
    session.pauseIfPlaying();
    EXPECT_FALSE(ui().hasPopUi()) << "nothing to pause on the main menu";

    startLevel();
    frames(2);
    session.pauseIfPlaying();
    ASSERT_EQ(top(), ui().panelPause.get());
    session.pauseIfPlaying();
    EXPECT_EQ(ui().uiStack.size(), 1u) << "a second hiding stacks no second pause";
    EXPECT_FALSE(GameState::finished);

    ui().popUi();
    ui().pushUi(ui().panelConfig.get());  // another screen on top: left as it is
    session.pauseIfPlaying();
    EXPECT_EQ(top(), ui().panelConfig.get());
}

}  // namespace
