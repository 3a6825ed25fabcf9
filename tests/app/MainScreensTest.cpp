/*
 * Plays the menus and the screens over a running level as a player would, with taps on bound
 * buttons, Esc through session.onBack() and counted frames, then checks the top screen, the texts
 * and the game behind them. Screens pile up on the stack of GameUI, and the top one takes the
 * presses, so a test closes a screen before it taps what lies below. State is often set directly
 * in PlayerData, GameUI or the scene; a frame must then run before the widgets show it. Waits are
 * counted at 60 frames a second, and a tap by itself runs two frames.
 */
#include "tests/app/GameFixture.h"

#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "game/effects/PlayDelayCountdown.h"
#include "game/screens/UIAlwaysShow.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIPause.h"
#include "game/social/GoogleService.h"
#include "game/tower/CPieceGroup.h"
#include "platform/overlay/LeaderboardOverlay.h"

namespace {

using engine::GameObject;

TEST_F(GameTest, TheMainMenuShowsTheCountersAndOpensItsScreens) {
    PlayerData::ins->data.diamond = 1234;
    PlayerData::ins->data.dayLife = 2;
    frames(1);
    auto* counters = ui().panelMainMenu->getComponentInChildren<UIAlwaysShow>();
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->textDiamond->text, "1234");
    EXPECT_EQ(counters->cure->text, "2");
    EXPECT_EQ(ui().panelMainMenu->getComponent<UIMain>()->textDiamond->text, "1234");

    struct Case {
        const char* handler;
        GameObject* opens;
    } cases[] = {{"UIMain.OnBtnShop", ui().panelStore.get()},
                 {"UIMain.OnBtnDaySign", ui().panelDaySign.get()},
                 {"UIMain.OnBtnConfig", ui().panelConfig.get()}};
    for (const Case& c : cases) {
        tap(c.handler);
        EXPECT_EQ(top(), c.opens) << c.handler;
        // Left open, this screen would take the press meant for the next menu button.
        ui().popUi();
    }
    // Sharing is seen only through the log, so the capture has to begin before the tap.
    engine::LogCapture log;
    tap("UIMain.OnBtnShare");
    // An assertion, as front() and back() on an empty list are undefined.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines.front(), "start share");
    EXPECT_EQ(log.lines.back(), "finish share");
    EXPECT_TRUE(log.contains("store/apps/details")) << "the store page is what is shared";
    EXPECT_TRUE(log.contains("share: subject \"Share a nice game\" title \"Corvalin\" text "));
    tap("GoogleService.OnShowOrder");
    frames(3);  // the sign-in answers on the game thread
    EXPECT_TRUE(session.leaderboardScreen().isOpen());
    tap("Leaderboard.OnBtnClose");
    EXPECT_FALSE(session.leaderboardScreen().isOpen());
    tap("UIMain.OnBtnPlay");
    EXPECT_EQ(GameState::level, 1);
    EXPECT_TRUE(ui().panelGameMenu->activeSelf());
}

// The board opened from the main menu: its own title, not the service's identifier, on an opaque
// card drawn over the menu's middle, so nothing of the menu shows through it.
TEST_F(GameTest, TheLeaderboardIsTitledBestScoresOnACardThatHidesTheMenu) {
    frames(1);
    tap("GoogleService.OnShowOrder");
    frames(3);  // the sign-in answers on the game thread
    GameObject* screen = session.leaderboardScreen().screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("Leaderboard.title").text, "BEST SCORES");
    const std::string& board = session.scene().googleService->leaderboardId;
    // An empty identifier is found at position 0 of any text, so the search below would fail for
    // every widget.
    ASSERT_FALSE(board.empty());
    for (const auto& o : session.world().objects()) {
        const auto* t = o->getComponent<engine::Text>();
        if (t && o->activeInHierarchy()) {
            EXPECT_EQ(t->text.find(board), std::string::npos) << o->name << " shows the identifier";
        }
    }

    GameObject* cardObject = screen->find("card");
    ASSERT_NE(cardObject, nullptr);
    const auto* card = cardObject->getComponent<engine::Image>();
    EXPECT_EQ(card->color.a, 1.0f) << "the card lets the menu show through";
    const auto& objects = session.world().objects();
    // The place in the world's object list stands for the drawing order: an object found earlier
    // is drawn sooner and so lies underneath.
    const auto drawnAt = [&](const GameObject* o) {
        return std::find_if(objects.begin(), objects.end(), [o](const auto& p) { return p.get() == o; });
    };
    for (const char* field : {"UIMain.textLevel", "UIMain.textBestScore"}) {
        const engine::Text& t = textOf(field);
        // Two opposite corners are enough, since both shapes are upright rectangles.
        EXPECT_TRUE(card->contains(t.centerX() - t.width / 2, t.centerY() - t.height / 2) &&
                    card->contains(t.centerX() + t.width / 2, t.centerY() + t.height / 2))
            << field << " is not under the card";
        EXPECT_LT(drawnAt(&t.gameObject()), drawnAt(cardObject)) << field << " is drawn over the card";
    }
    for (const char* handler : {"UIMain.OnBtnPlay", "GameUI.onClickStartEndlessGame"}) {
        const engine::Button* b = button(handler);
        ASSERT_NE(b, nullptr) << handler;
        EXPECT_TRUE(card->contains(b->centerX() - b->width / 2, b->centerY() - b->height / 2) &&
                    card->contains(b->centerX() + b->width / 2, b->centerY() + b->height / 2))
            << handler << " is not under the card";
    }
}

TEST_F(GameTest, TheScreenOnTopTakesEveryPressInsideIt) {
    startLevel();
    engine::Button* pause = button("UIGame.OnBtnPause");
    ASSERT_NE(pause, nullptr);
    // The point is kept, not the button, because the later taps must land on this spot whatever
    // screen covers it.
    const float x = pause->centerX(), y = pause->centerY();
    tap(x, y);
    ASSERT_EQ(top(), ui().panelPause.get());
    tap(x, y);  // where the pause button lies, under the pause screen
    EXPECT_EQ(ui().uiStack.size(), 1u) << "no second pause screen";

    tap("UIPause.OnBtnContinue");
    EXPECT_FALSE(ui().hasPopUi());
    scene().finishLevel(false);
    tap(x, y);
    EXPECT_EQ(top(), ui().panelFailMenu.get()) << "no pause over the fail screen";
    EXPECT_EQ(ui().uiStack.size(), 1u);

    // Nor does a press on the fail screen turn the tower behind it.
    ui().popUi();
    // Puts the game back in play before the fail screen is pushed by hand; in an ended level a
    // tower that stands still would prove nothing about the press.
    ui().continueGame();
    ui().pushUi(ui().panelFailMenu.get());
    float before = tower().transform().localEulerAngles().y;
    engine::PointerState& p = session.world().pointer();
    p.press(100, 100);
    frames(1);
    EXPECT_TRUE(p.capturedByUi);
    // The screen goes while the finger is still down: a press it captured must stay captured until
    // the release, so the drag of 200 pixels below may not turn the tower.
    ui().popUi();
    p.moveTo(300, 100);
    frames(2);
    EXPECT_EQ(tower().transform().localEulerAngles().y, before);
    p.release(300, 100);
    frames(1);
}

TEST_F(GameTest, OnceTheLevelHasEndedPauseWaitsForTheNextStart) {
    startLevel();
    tower().expandLevel(40);
    putBall(-32 + 0.6f);  // just over the target floor
    // Gives the ball up to 30 frames to land, and stops at the frame that ends the level so the
    // taps below fall within the celebration.
    for (int i = 0; i < 30 && !GameState::finished; ++i) frames(1);
    ASSERT_TRUE(GameState::finished);
    tap("UIGame.OnBtnPause");
    session.onBack();  // Esc
    EXPECT_FALSE(ui().hasPopUi()) << "nothing to pause during the celebration";
    // A little over two seconds, enough for the celebration to end and the pass screen to come up.
    frames(130);
    EXPECT_EQ(top(), ui().panelPass.get());
    EXPECT_TRUE(ui().panelGameMenu->activeSelf()) << "over the game it belongs to";

    // After a fail and a continue the game is in play again, and pausing works.
    ui().restartGame();
    scene().finishLevel(false);
    ui().popUi();
    ui().continueGame();
    tap("UIGame.OnBtnPause");
    EXPECT_EQ(top(), ui().panelPause.get());
}

TEST_F(GameTest, TheCountdownPausesWithTheBallsDelay) {
    startLevel();
    scene().finishLevel(false);
    ui().popUi();
    ui().continueGame();
    frames(60);  // one second of the three
    PlayDelayCountdown* countdown = nullptr;
    for (const auto& o : session.world().objects())
        if (auto* c = o->getComponent<PlayDelayCountdown>(); c && o->activeInHierarchy()) countdown = c;
    ASSERT_NE(countdown, nullptr);
    // The Ref turns false once the object is gone, while the plain countdown pointer would dangle;
    // read countdown only after a check of shown.
    engine::Ref<GameObject> shown(&countdown->gameObject());
    tap("UIGame.OnBtnPause");
    frames(300);  // five seconds paused
    ASSERT_TRUE(shown) << "still counting";
    // The tap on pause adds a frame or two to the 60 already run, which the tolerance of 0.05 s
    // (three frames) covers.
    EXPECT_NEAR(countdown->animator->stateTime, 1.0f, 0.05f);
    EXPECT_NEAR(ball().delayPlayTime, 2.0f, 0.05f);
    tap("UIPause.OnBtnContinue");
    float heldAt = ballY();
    // The wait of three seconds is 180 frames: 60 before the pause and 110 here stay under it even
    // with those of the taps, and the 10 below go past it.
    frames(110);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ballY(), heldAt) << "the ball waits as long as the countdown shows";
    frames(10);
    EXPECT_FALSE(shown) << "gone when the ball plays";
    EXPECT_LT(ballY(), heldAt);
}

TEST_F(GameTest, TheCountdownGoesWithTheBallWhenThePlayerGoesHome) {
    startLevel();
    scene().finishLevel(false);
    ui().popUi();
    ui().continueGame();
    frames(2);
    tap("UIGame.OnBtnPause");
    tap("UIPause.OnBtnHome");
    frames(2);
    // Only a countdown without a parent fails the check; one held below another object does not
    // count as left over.
    for (const auto& o : session.world().objects())
        EXPECT_EQ(o->getComponent<PlayDelayCountdown>() && o->parent() == nullptr, false)
            << "left over the menu";
}

TEST_F(GameTest, RewardsStillFlyingInArePaidBeforeTheFinalSave) {
    startLevel();
    // Brings the spot at 45 degrees under the ball, where the loop below puts a diamond on floor
    // 0.
    turnTowerTo(45);
    for (auto& g : tower().groups)
        if (g->level == 0) g->addDiamond(45);
    // Stops as soon as the diamond is picked up, while its reward is still owed and not yet paid.
    for (int i = 0; i < 60 && ball().pendingDiamondRewards() == 0; ++i) frames(1);
    ASSERT_EQ(ball().pendingDiamondRewards(), 1);
    int paidLater = 0;
    rewards().promiseReward([&paidLater] {
        ++paidLater;
        return 0;
    });
    // One debt is the diamond in flight, the other the promise just made.
    EXPECT_EQ(rewards().owedRewards(), 2);

    session.finalSave();  // the window closes, or Ctrl-C, or SIGTERM
    EXPECT_EQ(rewards().owedRewards(), 0);
    EXPECT_EQ(paidLater, 1);
    const int diamonds = PlayerData::ins->data.diamond;
    EXPECT_GE(diamonds, 5);
    auto saved = session.scene().profile->store->getString(PlayerData::kStoreKey);
    ASSERT_TRUE(saved);
    // Read through the store the value is plain JSON, so its quotes need no backslashes here.
    EXPECT_NE(saved->find("\"diamond\":" + std::to_string(diamonds)), std::string::npos) << *saved;
    // 90 frames are 1.5 s, past the 1.3 s at which a promise lands by itself, so a second payment
    // would show.
    frames(90);
    EXPECT_EQ(paidLater, 1) << "paid once";
    EXPECT_EQ(PlayerData::ins->data.diamond, diamonds);
}

TEST_F(GameTest, APromisedRewardLandsWithTheDiamondsWhateverScreensChange) {
    int paid = 0;
    rewards().promiseReward([&paid] {
        ++paid;
        return 0;
    });
    ui().pushUi(ui().panelDaySign.get());
    frames(30);
    ui().popUi();  // the screen that promised it closes early
    // 30 + 47 = 77 frames are 1.28 s, just short of 1.3 s; the two frames below make 79, or 1.32
    // s.
    frames(47);
    EXPECT_EQ(paid, 0) << "not before 1.3 s";
    frames(2);
    EXPECT_EQ(paid, 1);
}

}  // namespace

// The fixture for a game that can close; GameTest by itself leaves canQuit false, which is the
// case of a page.
class QuitTest : public GameTest {
protected:
    QuitTest() : GameTest({}, true) {}
};

// Esc on the main menu of a window asks first: no goes back to the menu, yes asks the run to end.
TEST_F(QuitTest, EscOnTheMainMenuAsksBeforeQuitting) {
    session.onBack();
    ASSERT_EQ(top(), ui().panelQuit.get());
    tap("UIQuit.OnBtnNo");
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_FALSE(session.quitAsked());
    session.onBack();
    session.onBack();  // Esc on the question closes it, as on any overlay
    EXPECT_FALSE(ui().hasPopUi());
    session.onBack();
    tap("UIQuit.OnBtnYes");
    // Yes only records the wish: the session itself goes on stepping, which the taps below rely
    // on.
    EXPECT_TRUE(session.quitAsked());

    // In a level Esc still pauses.
    tap("UIMain.OnBtnPlay");
    session.onBack();
    EXPECT_EQ(top(), ui().panelPause.get());
}

// Where the game cannot close (the page), Esc on the main menu does nothing.
TEST_F(GameTest, EscOnTheMainMenuOfAPageAsksNothing) {
    session.onBack();
    EXPECT_FALSE(ui().hasPopUi());
}

// The menu tells what PLAY starts and the best so far; an endless game counts its floors instead
// of a level 0 and a bar that can never fill.
TEST_F(GameTest, TheMainMenuShowsTheLevelToPlayAndAnEndlessGameItsFloors) {
    struct Case {
        int passed, best;
        const char* level;
        const char* bestText;
    } cases[] = {{0, 0, "LEVEL 1", "BEST 0"}, {19, 4321, "LEVEL 20", "BEST 4321"}};
    for (const auto& c : cases) {
        PlayerData::ins->data.bestScore = c.best;
        // The menu names the level after the last one finished, so 19 gives LEVEL 20.
        ui().finishedLevel = c.passed;
        frames(1);
        EXPECT_EQ(textOf("UIMain.textLevel").text, c.level);
        EXPECT_EQ(textOf("UIMain.textBestScore").text, c.bestText);
    }

    tap("GameUI.onClickStartEndlessGame");
    // The height lies halfway between floors 2 and 3, so rounding cannot decide which floors
    // break, and three are counted.
    tower().destroyPieceGroup(-2.5f * Config::ins->stage.floorGap);  // floors 0 to 2 break
    frames(1);
    EXPECT_TRUE(textOf("UIGame.textFloors").isActive());
    EXPECT_EQ(textOf("UIGame.textFloors").text, "FLOORS 3");
    EXPECT_FALSE(textOf("UIGame.textCurLevel").isActive());
    EXPECT_FALSE(GameUI::ins->panelNormalGameUi->activeInHierarchy()) << "the level's bar goes with its text";

    // Goes from the endless game to a normal level in the same session, so what the endless game
    // hid must come back.
    ui().goBackMainMenu();
    startLevel();
    frames(1);
    EXPECT_TRUE(textOf("UIGame.textCurLevel").isActive());
    EXPECT_FALSE(textOf("UIGame.textFloors").isActive());
}
