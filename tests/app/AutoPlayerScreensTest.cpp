#include <functional>

#include "game/ads/AdsHelper.h"
#include "session/AutoPlayer.h"
#include "tests/app/GameFixture.h"

namespace {

// The built-in player goes on through the real screens, pressing their buttons through the
// pointer as a person does.
class AutoPlayerScreensTest : public GameTest {
protected:
    // Lets the player act until the condition holds; false if it never does within the frames.
    bool playUntil(const std::function<bool()>& done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            player.beforeFrame();
            frames(1);
        }
        return done();
    }
    AutoPlayer player{session};
};

TEST_F(AutoPlayerScreensTest, PlaysContinuesWithATokenRestartsWithoutAndGoesOnAfterAPass) {
    ASSERT_TRUE(playUntil([&] { return ui().panelGameMenu->activeSelf(); })) << "PLAY on the main menu";
    EXPECT_EQ(GameState::level, 1);

    PlayerData::ins->data.dayLife = 1;
    GameState::score = 77;
    scene().finishLevel(false);
    ASSERT_TRUE(playUntil([&] { return !ui().hasPopUi(); }));
    EXPECT_EQ(PlayerData::ins->data.dayLife, 0) << "the token paid the continue";
    EXPECT_FALSE(GameState::finished);
    EXPECT_EQ(GameState::score, 77) << "the same game goes on";

    // No token: a restart, even with a video ready.
    for (int i = 0; i < 300 && !AdsHelper::ins->isVideoLoaded(); ++i) frames(1);
    scene().finishLevel(false);
    ASSERT_TRUE(playUntil([&] { return !ui().hasPopUi(); }));
    EXPECT_FALSE(session.adNetworks().showing());
    EXPECT_EQ(GameState::score, 0);
    EXPECT_EQ(GameState::level, 1);

    scene().finishLevel(true);
    ASSERT_TRUE(playUntil([&] { return GameState::level == 2; }, 300)) << "NEXT on the passed screen";
    EXPECT_EQ(ui().finishedLevel, 1);

    // A ball unlocked at 20: USE on the tip over level 21 takes the new ball, and play goes on.
    startLevel(19);
    scene().finishLevel(true);
    ASSERT_TRUE(playUntil([&] { return top() == ui().panelUnlockTip.get(); }, 300));
    ASSERT_TRUE(playUntil([&] { return !ui().hasPopUi(); }));
    EXPECT_EQ(GameState::level, 21);
    EXPECT_EQ(PlayerData::ins->data.ballMaterial, 2);
    EXPECT_FALSE(GameState::finished);
}

}  // namespace
