/*
 * Drives the screens through a running session and checks which panels are active, what the shared
 * game state and profile hold, and how short-lived effects move and end. The tests act through
 * calls on ui(), step frames where the result depends on time, then read the panels or components.
 * GameState and PlayerData are static, so values set there reach the screens directly, but
 * starting a level resets the score and must come first. Effects remove themselves when done, so
 * their end is watched through Ref handles, which turn false once the object is gone. The
 * zero-burst test uses a bare World to choose its own time step.
 */
#include "tests/app/GameFixture.h"

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/effects/EffectGold.h"
#include "game/effects/ScoreAni.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIGame.h"

namespace {

using engine::GameObject;

TEST_F(GameTest, TheStackShowsOnlyItsTopAndACoveredScreenKeepsItsState) {
    startLevel();
    GameObject* fail = ui().panelFailMenu.get();
    GameObject* store = ui().panelStore.get();
    ui().popUi();  // on an empty stack: nothing changes
    EXPECT_FALSE(ui().hasPopUi());
    ui().pushUi(fail);
    auto* countdown = fail->getComponent<UIFail>();
    countdown->resetLeftTime();
    frames(60);
    float left = countdown->leftTime;
    // Sixty frames are one second, so the countdown starts from five.
    EXPECT_NEAR(left, 4.0f, 0.02f);
    ui().pushUi(store);
    EXPECT_FALSE(fail->activeSelf());
    EXPECT_TRUE(store->activeSelf());
    frames(60);
    ui().popUi();
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_FALSE(store->activeSelf());
    // Exact equality is meant: even one frame counted under the store would change the value, and
    // popUi itself steps no time.
    EXPECT_EQ(countdown->leftTime, left) << "the countdown stood still while covered";
    EXPECT_EQ(ui().uiStack.size(), 1u);
}

// startLevel takes the number of levels already finished, so 4 plays level 5, and level 5 after
// the restart is the same one again.
TEST_F(GameTest, RestartFromPauseClearsTheStackAndPlaysTheSameLevelAnew) {
    startLevel(4);
    GameState::score = 40;
    GameState::progress = 0.5f;
    ui().pushUi(ui().panelPause.get());
    ui().pushUi(ui().panelConfig.get());
    ui().popUi();
    ui().popUi();
    ui().restartGame();
    EXPECT_FALSE(ui().hasPopUi());
    EXPECT_FALSE(ui().panelPause->activeSelf());
    EXPECT_EQ(GameState::level, 5);
    EXPECT_EQ(GameState::score, 0);
    EXPECT_EQ(GameState::progress, 0);
}

TEST_F(GameTest, EndlessGamesShowTheirOwnPartAndANormalStartTurnsItOff) {
    ui().onClickStartEndlessGame();
    EXPECT_EQ(GameState::level, 0);
    EXPECT_EQ(GameState::maxFloor, 0);
    EXPECT_EQ(GameState::gameType, GameState::ENDLESS);
    EXPECT_TRUE(ui().panelGameMenu->activeSelf());
    EXPECT_TRUE(ui().panelEndlessGameUi->activeSelf());
    EXPECT_FALSE(ui().panelNormalGameUi->activeSelf());
    EXPECT_EQ(ui().level, 1) << "the screen manager's level is untouched";
    // Checked before restartGame, so the count covers the endless start alone.
    EXPECT_EQ(played("button"), 1) << "the start sounds as a button";
    ui().restartGame();
    EXPECT_FALSE(ui().panelEndlessGameUi->activeSelf());
    EXPECT_TRUE(ui().panelNormalGameUi->activeSelf());
}

TEST_F(GameTest, GoingHomeKeepsTheFinishedLevels) {
    startLevel();
    ui().finishLevel();
    // The profile holds the number of finished levels and the game plays the next one: finishing
    // level 1 stores 1, and the restart after going home plays level 2.
    EXPECT_EQ(PlayerData::ins->data.level, 1);
    ui().goBackMainMenu();
    EXPECT_TRUE(GameState::finished);
    EXPECT_FALSE(scene().activeStage);
    EXPECT_FALSE(ball().gameObject().activeSelf());
    EXPECT_TRUE(ui().panelMainMenu->activeSelf());
    ui().restartGame();
    EXPECT_EQ(GameState::level, 2);
}

TEST_F(GameTest, FloatingScoresRiseForASecondWithTheirText) {
    ui().playScoreAni(12);
    ui().playExtraScoreAni(3);
    std::vector<ScoreAni*> texts;
    // The children come in the order they were added, so texts[0] is the score and texts[1] the
    // extra score.
    for (GameObject* child : ui().gameObject().children())
        if (auto* s = child->getComponent<ScoreAni>()) texts.push_back(s);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->show->text, "+12");
    EXPECT_EQ(texts[0]->show->color, engine::Color::from8bit(250, 239, 136, 255));
    EXPECT_EQ(texts[0]->transform().localPosition(), (engine::Vec3{0, 281, 0}));
    EXPECT_EQ(texts[1]->show->text, "+3");
    EXPECT_EQ(texts[1]->show->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(texts[1]->transform().localPosition(), (engine::Vec3{100, 300, 0}));
    for (ScoreAni* t : texts) EXPECT_EQ(t->animator->triggers, std::vector<std::string>{"play"});
    // The raw pointers in texts dangle once the popups are removed, so the later checks go through
    // this Ref.
    engine::Ref<GameObject> first(&texts[0]->gameObject());
    frames(30);
    // The rise is 150 units a second, so 30 frames give 75. The next 31 make 61 frames, one past
    // the full second.
    EXPECT_NEAR(first->transform.localPosition().y, 281 + 75, 0.5f);
    frames(31);
    EXPECT_FALSE(first) << "gone after a second";
}

TEST_F(GameTest, AFloatingTipShowsItsTextInItsOwnAnimation) {
    ui().playTipAni("Swipe to turn");
    int tips = 0;
    for (GameObject* child : ui().gameObject().children()) {
        auto* animator = child->getComponent<engine::Animator>();
        auto* text = child->getComponentInChildren<engine::Text>();
        // The screen manager has other children, so the tip is picked out by its text. Its
        // animator sits on the child itself, while the text may lie deeper.
        if (!animator || !text || text->text != "Swipe to turn") continue;
        ++tips;
        EXPECT_EQ(animator->state, "tipani");
    }
    EXPECT_EQ(tips, 1);
}

TEST_F(GameTest, FlyingDiamondsBurstHoldFlyAndGo) {
    // Any depth gives the same effect: the point is taken at depth 1 before the camera.
    ui().playGoldEffect({270, 480, 123});
    EffectGold* gold = nullptr;
    // An EffectGold whose golds are not set has not been started and is passed over.
    for (const auto& o : session.world().objects())
        if (auto* g = o->getComponent<EffectGold>(); g && g->golds) gold = g;
    ASSERT_NE(gold, nullptr);
    ASSERT_EQ(gold->golds->size(), 6u);
    const engine::Vec3 start = (*gold->golds)[0].posStart;
    EXPECT_NEAR(start.x, 0, 1e-3f) << "the middle of the screen";
    EXPECT_NEAR(start.y, 0, 1e-3f);
    EXPECT_EQ(start.z, -1);
    // The six coins stop on a circle of radius 0.7, 60 degrees apart and starting straight up:
    // coin 0 at (0, 0.7) from the start point, coin 1 at about (0.61, 0.35).
    for (int i = 0; i < 6; ++i) {
        float theta = float(i) * 3.14159265f / 3;
        engine::Vec3 stay = (*gold->golds)[size_t(i)].posStay;
        EXPECT_NEAR(stay.x, start.x + std::sin(theta) * 0.7f, 1e-4f) << i;
        EXPECT_NEAR(stay.y, start.y + std::cos(theta) * 0.7f, 1e-4f) << i;
    }
    for (const EffectGold::Gold& g : *gold->golds) EXPECT_EQ(g.posTarget, (engine::Vec3{2.4f, 4.5f, -1}));
    EXPECT_FLOAT_EQ(gold->timeMove, 1.3f);
    // Both handles are taken while the effect lives, because gold and its list go away with it.
    engine::Ref<GameObject> effect(&gold->gameObject());
    engine::Ref<GameObject> coin = (*gold->golds)[0].obj;
    frames(9);  // 0.15 s: half way out, at half size
    EXPECT_NEAR(coin->transform.localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(coin->transform.localScale().y, 0.5f, 1e-3f);
    EXPECT_NEAR(coin->transform.localPosition().y, start.y + 0.35f, 1e-3f);
    frames(9);  // 0.3 s: the hold has begun
    EXPECT_NEAR(coin->transform.localScale().x, 1, 1e-3f);
    EXPECT_NEAR(coin->transform.localPosition().y, start.y + 0.7f, 1e-3f);
    frames(39);  // 0.95 s: half way to the corner, at half size
    EXPECT_NEAR(coin->transform.localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(coin->transform.localPosition().x, (start.x + 2.4f) / 2, 1e-3f);
    // The flight sets out from the coin's hold point, 0.7 above the start, not from the start
    // itself.
    EXPECT_NEAR(coin->transform.localPosition().y, (start.y + 0.7f + 4.5f) / 2, 1e-3f);
    // This makes 77 frames, about 1.283 s, and the next two make 79, about 1.317 s. Frame 78 falls
    // right on 1.3 s, where float rounding could decide either way, so it is not tested.
    frames(20);
    ASSERT_TRUE(effect);
    frames(2);
    EXPECT_FALSE(effect) << "removed at 1.3 s";
}

// With a burst of 0 s there is no way out to animate, so after a single 0.01 s step the first coin
// must be at full size and the whole radius of 1 above the origin. EXPECT_NEAR also fails on NaN,
// which a progress of 0 / 0 would give.
TEST(EffectGoldTest, AZeroBurstSkipsStraightToTheHold) {
    engine::World world;
    world.finishLoading();
    GameObject* coin = world.createObject("coin");
    GameObject* effect = world.createObject("effect");
    auto* gold = effect->addComponent<EffectGold>();
    gold->effectGold = coin;
    gold->StartEffect(3, 1, 0, 0.5f, 0.5f, {0, 0, 0}, {5, 5, 0});
    world.step(0.01f);
    const auto& g = (*gold->golds)[0];
    EXPECT_NEAR(g.obj->transform.localScale().x, 1, 1e-6f);
    EXPECT_NEAR(g.obj->transform.localPosition().y, 1, 1e-6f);
}

}  // namespace

namespace {

TEST_F(GameTest, TheInGameDisplayReadsTheGameAndBackPausesIt) {
    startLevel();
    frames(1);
    auto* hud = ui().panelGameMenu->getComponent<UIGame>();
    EXPECT_EQ(hud->textBestScore->text, "BEST:0");
    EXPECT_EQ(hud->textCurLevel->text, "LEVEL 1");
    EXPECT_EQ(hud->score->text, "0");
    EXPECT_EQ(hud->progress->value, 0);
    GameState::score = 120;
    GameState::progress = 0.4f;
    PlayerData::ins->data.bestScore = 120;
    // The display copies its values during a frame, so a change shows only after a step.
    frames(1);
    EXPECT_EQ(hud->score->text, "120");
    EXPECT_EQ(hud->textBestScore->text, "BEST:120");
    EXPECT_FLOAT_EQ(hud->progress->value, 0.4f) << "the bar follows the floors broken";

    session.onBack();  // Esc during play
    EXPECT_EQ(top(), ui().panelPause.get());
    // The same call closes the pause screen because it is now on top of the stack.
    session.onBack();  // and again: back to play
    EXPECT_FALSE(ui().hasPopUi());
}

}  // namespace
