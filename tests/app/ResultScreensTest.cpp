#include <string>

#include "engine/ui/Slider.h"
#include "engine/util/Log.h"
#include "game/ads/AdsHelper.h"
#include "game/effects/EffectGold.h"
#include "game/profile/ProfileRecordReader.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIPass.h"
#include "game/screens/UIUnlockTip.h"
#include "tests/app/GameFixture.h"
#include "tests/game/ads/CountingAdapter.h"

namespace {

using engine::GameObject;
using platform::AdBehaviour;

// The fail and level-passed screens over a real game, with the ad networks answering as each
// test needs.
class ResultScreensTest : public GameTest {
protected:
    explicit ResultScreensTest(platform::AdBehaviours ads = {AdBehaviour::NoFill, AdBehaviour::NoFill})
        : GameTest(ads) {}

    UIFail& fail() { return *ui().panelFailMenu->getComponent<UIFail>(); }
    UIPass& pass() { return *ui().panelPass->getComponent<UIPass>(); }
    PlayerData::Data& profile() { return PlayerData::ins->data; }

    // Fails the level after `passed` passed levels; the fail screen has drawn one frame.
    void failLevel(int passed = 0) {
        if (passed >= 0) startLevel(passed);
        scene().finishLevel(false);
        frames(1);
    }
    // Passes level `level`: the level-passed screen is on top, 2 s after the target floor.
    void passLevel(int level) {
        startLevel(level - 1);
        scene().finishLevel(true);
        for (int i = 0; i < 200 && top() != ui().panelPass.get(); ++i) frames(1);
        ASSERT_EQ(top(), ui().panelPass.get());
        frames(1);
    }
    void waitForVideo() {
        for (int i = 0; i < 600 && !AdsHelper::ins->isVideoLoaded(); ++i) frames(1);
        ASSERT_TRUE(AdsHelper::ins->isVideoLoaded());
    }
    // Steps until the video on screen is over and its outcome delivered.
    void watchVideo() {
        for (int i = 0; i < 60 * 10 && session.adNetworks().showing(); ++i) frames(1);
        ASSERT_FALSE(session.adNetworks().showing());
        frames(1);
    }
    // Diamond effects under way.
    int flyingDiamonds() {
        int n = 0;
        for (const auto& o : session.world().objects())
            if (auto* g = o->getComponent<EffectGold>(); g && g->golds) ++n;
        return n;
    }
    bool interactable(const char* handler) {
        engine::Button* b = button(handler);
        return b && b->interactable;
    }
};

class ResultScreensWithVideosTest : public ResultScreensTest {
protected:
    ResultScreensWithVideosTest() : ResultScreensTest({AdBehaviour::Fill, AdBehaviour::Fill}) {}
};

TEST_F(ResultScreensTest, TheFailCountdownReadsFiveToOneThenZeroAndDisablesTheContinue) {
    profile().dayLife = 1;
    failLevel(6);
    EXPECT_EQ(fail().textCurLevel->text, "LEVEL 7");
    EXPECT_EQ(fail().txtProgress->text, "5");
    EXPECT_EQ(fail().sliderLeftTime->maxValue, 5.0f);
    EXPECT_NEAR(fail().sliderLeftTime->value, 5.0f, 0.05f) << "the bar is full";
    EXPECT_TRUE(interactable("UIFail.OnBtnContinue"));

    // Whole seconds left, rounded up; nothing below 0.
    struct Case {
        float leftTime;
        const char* text;
    } cases[] = {{4.9f, "5"}, {4.1f, "5"}, {3.9f, "4"}, {1.5f, "2"}, {0.5f, "1"}, {0.02f, "1"}, {-0.5f, "0"}};
    for (const Case& c : cases) {
        fail().leftTime = c.leftTime + 1 / 60.f;
        frames(1);
        EXPECT_EQ(fail().txtProgress->text, c.text) << c.leftTime;
        EXPECT_EQ(fail().txtSecondsLeft->text, std::string(c.text) + " s") << "the countdown bar's label";
        EXPECT_EQ(interactable("UIFail.OnBtnContinue"), c.leftTime > 0) << c.leftTime;
        EXPECT_EQ(fail().sliderLeftTime->value, c.leftTime > 0 ? fail().leftTime : 0) << c.leftTime;
    }

    // In real time: 4.5 s in it reads 1; at 5 s it reads 0, the bar is empty, no continue.
    failLevel(-1);
    frames(269);
    EXPECT_EQ(fail().txtProgress->text, "1");
    frames(31);
    EXPECT_EQ(fail().txtProgress->text, "0");
    EXPECT_EQ(fail().sliderLeftTime->value, 0);
    EXPECT_FALSE(interactable("UIFail.OnBtnContinue"));
    tap("UIFail.OnBtnContinue");
    EXPECT_EQ(top(), ui().panelFailMenu.get()) << "the fail screen stays";
    EXPECT_EQ(profile().dayLife, 1) << "and nothing is paid";
}

TEST_F(ResultScreensTest, ALongerCountdownFillsTheWholeBar) {
    Config::ins->stage.failWaitContinueTimeSecond = 8;
    failLevel(2);
    EXPECT_EQ(fail().sliderLeftTime->maxValue, 8.0f);
    EXPECT_NEAR(fail().sliderLeftTime->value, 8.0f, 0.05f);
    EXPECT_EQ(fail().txtProgress->text, "8");
}

TEST_F(ResultScreensTest, TheResultScreensShowTheGamesScoreAndProgress) {
    failLevel(6);
    GameState::score = 1234;
    GameState::progress = 0.4f;
    frames(1);
    EXPECT_EQ(fail().score->text, "1234");
    EXPECT_FLOAT_EQ(fail().progress->value, 0.4f);
    // The bar's label: whole percent, never rounded up to a share not reached.
    struct HowFar {
        float progress;
        const char* text;
    } shares[] = {{0, "0%"}, {0.625f, "62%"}, {0.999f, "99%"}, {1, "100%"}};
    for (const HowFar& h : shares) {
        GameState::progress = h.progress;
        frames(1);
        EXPECT_EQ(fail().txtHowFar->text, h.text);
    }

    passLevel(6);
    GameState::score = 4321;
    frames(1);
    EXPECT_EQ(pass().textScore->text, "4321");
}

// The fail screen asks for a video only while it could pay for a continue and no token can.
TEST_F(ResultScreensTest, TheFailScreenAsksForAVideoOnlyWhileCountingDownWithoutATokenLeft) {
    CountingAdapter counter(1, false);
    std::vector<AdsHelper::AdsImpl*> networks = AdsHelper::ins->adsImpls;
    struct Case {
        int dayLife;
        float leftTime;
        int asks;  // in 30 frames
    } cases[] = {{0, 3, 30}, {1, 3, 0}, {0, -1, 0}, {1, -1, 0}};
    for (const Case& c : cases) {
        profile().dayLife = c.dayLife;
        failLevel(1);
        fail().leftTime = c.leftTime;
        AdsHelper::ins->adsImpls = {&counter};
        counter.asks = 0;
        frames(30);
        AdsHelper::ins->adsImpls = networks;
        EXPECT_EQ(counter.asks, c.asks) << "dayLife " << c.dayLife << ", " << c.leftTime << " s left";
    }
}

TEST_F(ResultScreensTest, ContinuesArePaidWithTokensWhileAnyIsLeft) {
    profile().dayLife = 2;
    failLevel(3);
    EXPECT_TRUE(ui().panelFailMenu->find("btnContinue/cure")->activeSelf());
    EXPECT_FALSE(ui().panelFailMenu->find("btnContinue/videoMark")->activeSelf()) << "a token pays: a heart";
    tap("UIFail.OnBtnContinue");
    EXPECT_EQ(profile().dayLife, 1);
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_FALSE(GameState::finished) << "the same game goes on";
    EXPECT_EQ(GameState::level, 4);

    failLevel(-1);
    EXPECT_TRUE(ui().panelFailMenu->find("btnContinue/cure")->activeSelf());
    EXPECT_EQ(fail().txtProgress->text, "5") << "a second fail starts the countdown again";
    tap("UIFail.OnBtnContinue");
    EXPECT_EQ(profile().dayLife, 0);
    EXPECT_FALSE(ui().hasPopUi());

    // No token and no video: the continue stays disabled for the whole countdown.
    failLevel(-1);
    EXPECT_FALSE(ui().panelFailMenu->find("btnContinue/cure")->activeSelf());
    EXPECT_TRUE(ui().panelFailMenu->find("btnContinue/videoMark")->activeSelf()) << "no token: a video would pay";
    for (int i = 0; i < 320; ++i) {
        frames(1);
        ASSERT_FALSE(interactable("UIFail.OnBtnContinue")) << "frame " << i;
    }
    fail().OnBtnContinue();
    EXPECT_EQ(top(), ui().panelFailMenu.get());
}

TEST_F(ResultScreensTest, TheFailScreensOtherButtons) {
    // In each row, main is the panel expected underneath and top the overlay over it, null where
    // the stack should be empty.
    struct Case {
        const char* handler;
        bool playing;  // a new game of the same level
        GameObject* main;
        GameObject* top;
    } cases[] = {
        {"UIFail.OnBtnRestart", true, ui().panelGameMenu.get(), nullptr},
        {"UIFail.OnBtnHome", false, ui().panelMainMenu.get(), nullptr},
        {"UIFail.OnBtnShop", false, ui().panelGameMenu.get(), ui().panelStore.get()},
        {"UIFail.OnBtnConfig", false, ui().panelGameMenu.get(), ui().panelConfig.get()},
    };
    for (const Case& c : cases) {
        failLevel(4);
        // A score that is plainly not 0, so that the reset made by a restart can be seen.
        GameState::score = 99;
        tap(c.handler);
        EXPECT_TRUE(c.main->activeSelf()) << c.handler;
        EXPECT_EQ(top(), c.top) << c.handler;
        EXPECT_EQ(GameState::finished, !c.playing) << c.handler;
        if (c.playing) {
            EXPECT_EQ(GameState::score, 0) << c.handler;
        }
        EXPECT_EQ(GameState::level, 5) << c.handler;
        EXPECT_EQ(ui().finishedLevel, 4) << c.handler << ": a fail passes nothing";
    }
    // Esc on the fail screen goes home as its home button does.
    failLevel(4);
    session.onBack();
    EXPECT_TRUE(ui().panelMainMenu->activeSelf());
    EXPECT_FALSE(ui().hasPopUi());
}

TEST_F(ResultScreensWithVideosTest, WithoutATokenAWatchedVideoPaysTheContinue) {
    profile().dayLife = 0;
    // The video is loaded before the fail, so the continue can be enabled from the screen's first
    // frame.
    waitForVideo();
    failLevel(2);
    EXPECT_TRUE(interactable("UIFail.OnBtnContinue"));
    EXPECT_FALSE(ui().panelFailMenu->find("btnContinue/cure")->activeSelf());
    tap("UIFail.OnBtnContinue");
    ASSERT_TRUE(session.adNetworks().showing());
    EXPECT_EQ(top(), ui().panelFailMenu.get()) << "nothing before the reward";
    watchVideo();
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_FALSE(GameState::finished);
    // The wait starts at 3 s and watchVideo steps a frame after the video ends, so a little of it
    // may already be used up.
    EXPECT_GT(ball().delayPlayTime, 2.5f) << "the ball waits its delay first";

    // A video closed before its reward changes nothing.
    failLevel(-1);
    // Frames pass on the fail screen during this wait, so the next video has to load within the 5
    // s countdown for the tap to work.
    waitForVideo();
    tap("UIFail.OnBtnContinue");
    ASSERT_TRUE(session.adNetworks().showing());
    frames(60);
    // Closed one second in, before the reward is earned; watchVideo then lets that outcome reach
    // the screen.
    session.adNetworks().showing()->network->closeVideo();
    watchVideo();
    EXPECT_EQ(top(), ui().panelFailMenu.get());
    EXPECT_TRUE(GameState::finished);
}

TEST_F(ResultScreensTest, ThePrizeIsHalfTheLevelPlusTen) {
    struct Case {
        int level, prize;
    } cases[] = {{1, 10}, {2, 11}, {3, 11}, {4, 12}, {5, 12}, {20, 20}, {100, 60}};
    for (const Case& c : cases) {
        // The prize takes no argument and reads the current level from GameState. The half is a
        // whole-number division: level 5 gives 2 + 10 = 12, and level 1 gives 0 + 10.
        GameState::level = c.level;
        EXPECT_EQ(UIPass::getPassPrizeDiamond(), c.prize) << c.level;
    }
    passLevel(5);
    EXPECT_EQ(pass().textCurLevel->text, "LEVEL 5");
    EXPECT_EQ(pass().textDiamond->text, "x12");
    EXPECT_EQ(pass().textScore->text, std::to_string(GameState::score));
    EXPECT_FALSE(pass().btnBonus->gameObject().activeSelf()) << "no video, no bonus button";
}

TEST_F(ResultScreensTest, NextPaysTheLevelAndStartsTheNextOneHomePaysWithoutCountingIt) {
    // The leaderboard is sent the profile's best score and not this level's, so a value easy to
    // find in the log is set.
    profile().bestScore = 500;
    passLevel(5);
    const int before = profile().diamond;
    // Created after the level is passed, so it holds what the press itself logs.
    engine::LogCapture log;
    tap("UIPass.OnBtnNextPass");
    EXPECT_EQ(profile().diamond, before + 12);
    EXPECT_EQ(ui().finishedLevel, 5);
    EXPECT_EQ(profile().level, 5);
    EXPECT_EQ(GameState::level, 6);
    EXPECT_FALSE(GameState::finished);
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_TRUE(log.contains("store score 500")) << "the best score goes to the leaderboard";

    profile().bestScore = 600;
    // Level 7 starts with 6 levels finished, and home leaves that 6 as it is. The prize is 3 + 10
    // = 13.
    passLevel(7);
    const int atHome = profile().diamond;
    // Drops the report made by the first half, which would otherwise be found again below.
    log.lines.clear();
    tap("UIPass.OnBtnHome");
    EXPECT_EQ(profile().diamond, atHome + 13);
    EXPECT_TRUE(ui().panelMainMenu->activeSelf());
    EXPECT_EQ(ui().finishedLevel, 6) << "home does not count the level";
    EXPECT_EQ(profile().level, 6);
    EXPECT_FALSE(log.contains("store score")) << "nor reports it";
    tap("UIMain.OnBtnPlay");
    EXPECT_EQ(GameState::level, 7) << "the same level again";

    // Esc leaves as home does, prize and all.
    passLevel(7);
    const int atEsc = profile().diamond;
    session.onBack();
    EXPECT_EQ(profile().diamond, atEsc + 13);
    EXPECT_TRUE(ui().panelMainMenu->activeSelf());

    passLevel(3);
    tap("UIPass.OnBtnStore");
    EXPECT_EQ(top(), ui().panelStore.get());
    ui().popUi();
    EXPECT_EQ(top(), ui().panelPass.get());
}

TEST_F(ResultScreensTest, EveryTwentiethLevelUnlocksTheNextEvenBallWhileThereIsOne) {
    ASSERT_EQ(profile().unlockBall.size(), 8u);
    struct Case {
        int level;
        int ball;  // -1: none
    } cases[] = {{10, -1}, {20, 2}, {30, -1}, {40, 4}, {60, 6}, {80, -1}};
    for (const Case& c : cases) {
        profile().unlockBall.assign(8, false);
        passLevel(c.level);
        tap("UIPass.OnBtnNextPass");
        EXPECT_EQ(GameState::level, c.level + 1) << c.level;
        for (int b = 1; b < 8; ++b) EXPECT_EQ(profile().unlockBall[size_t(b)], b == c.ball) << c.level << " " << b;
        EXPECT_EQ(top(), c.ball < 0 ? nullptr : ui().panelUnlockTip.get()) << c.level;
        if (c.ball >= 0) {
            auto* tip = ui().panelUnlockTip->getComponent<UIUnlockTip>();
            EXPECT_EQ(tip->itemIdx, c.ball) << "the tip shows the ball just unlocked";
            EXPECT_EQ(tip->sprite->sprite, Config::ins->shopBallItemCfgs[size_t(c.ball)].icon);
        }
    }
    // The new game waits under the tip.
    profile().unlockBall.assign(8, false);
    passLevel(20);
    tap("UIPass.OnBtnNextPass");
    float heldAt = ballY();
    frames(240);
    EXPECT_EQ(ballY(), heldAt) << "the ball waits while the tip is open";
    ui().popUi();
    frames(200);
    EXPECT_LT(ballY(), heldAt);

    // A catalogue of two balls has none to unlock at 20.
    profile().unlockBall.assign(2, false);
    passLevel(20);
    tap("UIPass.OnBtnNextPass");
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_EQ(profile().unlockBall, (std::vector<bool>{false, false}));

    // A saved list longer than the store's eight balls: level 80 would name ball 8, which the
    // store does not have.
    profile().unlockBall.assign(12, false);
    passLevel(80);
    tap("UIPass.OnBtnNextPass");
    EXPECT_FALSE(ui().hasPopUi()) << "no tip over a ball that does not exist";
    EXPECT_EQ(profile().unlockBall, std::vector<bool>(12, false));
}

// A profile at the most levels it can count stays there: a saved level past it would be called
// damaged at the next start, and the level held back.
TEST_F(ResultScreensTest, TheSavedLevelStopsAtTheMostAProfileCounts) {
    passLevel(PlayerData::kMaxLevel);
    tap("UIPass.OnBtnNextPass");
    EXPECT_EQ(profile().level, PlayerData::kMaxLevel);
    scene().finishLevel(true);
    for (int i = 0; i < 200 && top() != ui().panelPass.get(); ++i) frames(1);
    ASSERT_EQ(top(), ui().panelPass.get());
    const int before = profile().diamond, prize = UIPass::getPassPrizeDiamond();
    tap("UIPass.OnBtnNextPass");
    EXPECT_EQ(profile().level, PlayerData::kMaxLevel);
    EXPECT_EQ(GameState::level, PlayerData::kMaxLevel + 1) << "play goes on";
    EXPECT_EQ(profile().diamond, before + prize) << "and the pass is paid";
    const auto reread = ProfileRecordReader::read(PlayerData::toJson(profile()), Config::ins->shopBallItemCfgs.size(),
                                                  Config::ins->shopEffectItemCfgs.size());
    EXPECT_FALSE(reread.unreadable);
    EXPECT_EQ(reread.repairs, std::vector<std::string>{});
    EXPECT_EQ(reread.data.level, PlayerData::kMaxLevel);
}

// The screen is pushed after the frame's updates; the first frame drawn already shows this pass.
TEST_F(ResultScreensTest, TheFirstFrameOfThePassScreenShowsTheLevelJustPassed) {
    passLevel(3);
    tap("UIPass.OnBtnNextPass");
    scene().finishLevel(true);
    for (int i = 0; i < 200 && top() != ui().panelPass.get(); ++i) frames(1);
    ASSERT_EQ(top(), ui().panelPass.get());
    EXPECT_EQ(pass().textCurLevel->text, "LEVEL 4");
    EXPECT_EQ(pass().textScore->text, std::to_string(GameState::score));
    EXPECT_EQ(pass().textDiamond->text, "x12");
    EXPECT_FALSE(pass().btnBonus->gameObject().activeSelf());
}

TEST_F(ResultScreensTest, APassUnlocksItsBallAndShowsTheTipAlsoWhenTheBallIsOwned) {
    profile().unlockBall.assign(8, true);
    passLevel(40);
    tap("UIPass.OnBtnNextPass");
    EXPECT_TRUE(profile().unlockBall[4]);
    EXPECT_EQ(top(), ui().panelUnlockTip.get());
    EXPECT_EQ(ui().panelUnlockTip->getComponent<UIUnlockTip>()->itemIdx, 4);
}

TEST_F(ResultScreensWithVideosTest, TheBonusDiamondsFlyOutWhenTheVideoPays) {
    passLevel(4);
    waitForVideo();
    tap("UIPass.OnBtnBonus");
    EXPECT_EQ(flyingDiamonds(), 0) << "nothing before the reward";
    watchVideo();
    EXPECT_EQ(flyingDiamonds(), 1);
}

// The bonus video pays the prize a second time, 1.3 s after the reward with the flying
// diamonds, whatever the player presses meanwhile; left alone, the screen goes on by itself.
TEST_F(ResultScreensWithVideosTest, TheBonusPaysTheSecondPrizeOnceWhateverIsPressedMeanwhile) {
    struct Case {
        const char* press;  // within the 1.3 s; null: nothing
        int level;          // played after the 1.3 s
        GameObject* top;
        int paid;  // diamonds gained by then, at level 4's prize of 12
    } cases[] = {
        {nullptr, 5, nullptr, 24},
        {"UIPass.OnBtnNextPass", 5, nullptr, 24},
        {"UIPass.OnBtnHome", 4, nullptr, 24},
        {"UIPass.OnBtnStore", 4, ui().panelStore.get(), 12},
    };
    for (const Case& c : cases) {
        const char* name = c.press ? c.press : "nothing";
        passLevel(4);
        frames(1);
        waitForVideo();
        ASSERT_TRUE(pass().btnBonus->gameObject().activeSelf());
        const int before = profile().diamond;
        tap("UIPass.OnBtnBonus");
        watchVideo();
        EXPECT_EQ(played("daySign"), 1 + (&c - cases)) << name;
        if (c.press) tap(c.press);
        frames(70);  // 1.2 s since the reward
        EXPECT_LE(profile().diamond, before + 12) << name << ": not before the diamonds land";
        frames(8);
        EXPECT_EQ(profile().diamond, before + c.paid) << name;
        EXPECT_EQ(GameState::level, c.level) << name;
        EXPECT_EQ(top(), c.top) << name;
        frames(120);
        EXPECT_EQ(profile().diamond, before + c.paid) << name << ": paid once";
        if (c.top) ui().clearUi();
    }

    // One bonus per pass: once earned the button is hidden, a second video is refused and the
    // store's visit does not bring the button back, though a video is ready.
    passLevel(4);
    waitForVideo();
    const int atBonus = profile().diamond;
    tap("UIPass.OnBtnBonus");
    watchVideo();
    ASSERT_TRUE(AdsHelper::ins->isVideoLoaded());
    EXPECT_FALSE(pass().btnBonus->gameObject().activeSelf());
    pass().OnBtnBonus();  // as a press in the frame the button went
    EXPECT_FALSE(session.adNetworks().showing()) << "no second video";
    tap("UIPass.OnBtnStore");
    frames(80);
    ui().popUi();
    frames(1);
    EXPECT_EQ(top(), ui().panelPass.get());
    EXPECT_FALSE(pass().btnBonus->gameObject().activeSelf());
    EXPECT_EQ(profile().diamond, atBonus + 12);
    tap("UIPass.OnBtnNextPass");
    frames(120);
    EXPECT_EQ(profile().diamond, atBonus + 24);
    EXPECT_EQ(GameState::level, 5);
    // The next pass has its own bonus.
    passLevel(6);
    waitForVideo();
    EXPECT_TRUE(pass().btnBonus->gameObject().activeSelf());

    // The game closing while the second prize is on its way pays it before the last save.
    passLevel(4);
    waitForVideo();
    const int before = profile().diamond;
    tap("UIPass.OnBtnBonus");
    watchVideo();
    session.finalSave();
    EXPECT_EQ(profile().diamond, before + 12);
}

}  // namespace
