/*
 * Runs the store, the purchase dialog and the unlock tip inside a whole game, mostly by pressing
 * buttons through the pointer and then reading widgets and the profile. The profile is the state
 * they share: a test writes PlayerData directly, steps frames where a screen has to notice the
 * change, and checks what a press did to it. Cells can be fetched once the store has been opened,
 * because the first opening builds the grids. The video tests follow a reward from its sound
 * through the flying diamonds to the payment. Tests that choose the networks' answers or reopen a
 * saved profile build their own session, and a last group puts a simpler ball page together by
 * hand.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdsHelper.h"
#include "game/effects/EffectGold.h"
#include "game/screens/ShopBallItem.h"
#include "game/screens/ShopBalls.h"
#include "game/screens/ShopEffectItem.h"
#include "game/screens/UIDoBuy.h"
#include "game/screens/UIStore.h"
#include "game/screens/UIUnlockTip.h"
#include "tests/app/GameFixture.h"
#include "tests/platform/TempDir.h"

namespace {

using engine::GameObject;

// An empty reference counts as off, so expecting "not on" also passes when the object is gone. The
// object's own flag is read, not its parents', so a page inside a hidden panel can still count as
// on.
bool on(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }
bool on(const engine::Widget* w) { return w && w->gameObject().activeSelf(); }

class StoreTest : public GameTest {
protected:
    UIStore& store() { return *ui().panelStore->getComponent<UIStore>(); }
    UIDoBuy& dialog() { return *ui().panelDoBuy->getComponent<UIDoBuy>(); }
    UIUnlockTip& tip() { return *ui().panelUnlockTip->getComponent<UIUnlockTip>(); }
    PlayerData::Data& profile() { return PlayerData::ins->data; }
    const Config& config() { return *Config::ins; }
    // at() throws when the grid is still empty or too short, so a cell asked for before open()
    // ends the test instead of reading past the end.
    ShopBallItem& ballCell(int i) { return *store().allBallItems.at(size_t(i)); }
    ShopEffectItem& effectCell(int i) { return *store().allBallEffectItems.at(size_t(i)); }

    // The frame after the push lets the store take its place on the screen before the test reads
    // or presses anything.
    void open() {
        ui().pushUi(ui().panelStore.get());
        frames(1);
    }
    // A press and release through the pointer at the widget's centre, as a finger does.
    void tap(const engine::Widget& widget) {
        // Widgets are placed in UI units while the pointer takes screen pixels, so the centre is
        // converted before the press.
        float x = 0, y = 0;
        engine::UiInput::toPixels(session.world(), widget.centerX(), widget.centerY(), x, y);
        session.world().pointer().press(x, y);
        // Press and release each get a frame of their own, so the UI sees the pointer down before
        // it sees it up.
        frames(1);
        session.world().pointer().release(x, y);
        frames(1);
    }
    // The button of a panel bound to that handler.
    engine::Button& button(GameObject& root, const std::string& handler) {
        // Throwing names the missing handler in the test's output; a null pointer would just crash
        // in the caller. Where a missing button is the expected result, findButton is called
        // directly.
        if (engine::Button* found = findButton(root, handler)) return *found;
        throw std::runtime_error("no button for " + handler);
    }
    // Takes the first button bound to the handler and passes over bound widgets of other kinds.
    // Returns null if there is none.
    engine::Button* findButton(GameObject& root, const std::string& handler) {
        for (engine::Widget* w : engine::boundWidgets(root, engine::BoundBy::Handler, handler))
            if (auto* b = dynamic_cast<engine::Button*>(w)) return b;
        return nullptr;
    }
    // The button has to sit on the same object as the cell component.
    void tapCell(const engine::Component& cell) { tap(*cell.gameObject().getComponent<engine::Button>()); }
    void tapButton(GameObject& panel, const std::string& handler) { tap(button(panel, handler)); }
    GameObject* top() { return ui().topUi(); }
    // The preview clone under a holder: its one child with a renderer.
    GameObject* previewUnder(GameObject& holder) {
        // Direct children only; a renderer deeper in the tree is not found.
        for (GameObject* child : holder.children())
            if (child->getComponent<engine::MeshRenderer>()) return child;
        return nullptr;
    }
};

// Checks the freshly built store against the configuration and a new profile, in which ball 0 and
// effect 0 are owned and chosen.
TEST_F(StoreTest, FirstOpeningShowsTheBallPageWithTheCataloguesLocksAndChoices) {
    open();
    UIStore& s = store();
    EXPECT_TRUE(on(s.objBallsRoot));
    EXPECT_FALSE(on(s.objBallEffectsRoot));
    EXPECT_FALSE(on(s.objBallItemPrefeb));
    EXPECT_FALSE(on(s.objBallEffectPrefeb));
    // These are assertions because the loops below index into the grids: the table reaches ball 6,
    // which needs seven cells, and the effect loop runs from 0 to 5.
    ASSERT_EQ(s.allBallItems.size(), config().shopBallItemCfgs.size());
    ASSERT_EQ(s.allBallEffectItems.size(), config().shopEffectItemCfgs.size());
    ASSERT_GE(s.allBallItems.size(), 7u);
    ASSERT_EQ(s.allBallEffectItems.size(), 6u);

    // Ball 0 owned and chosen; odd balls show a price, even ones a level lock with the level
    // whose pass unlocks them instead.
    struct Ball {
        int idx;
        bool diamondLock, levelLock, priceShown, notChosen;
        // Null where there is no level lock. The level is ten times the index: ball 2 gives "LEVEL
        // 20" and ball 6 gives "LEVEL 60".
        const char* level;
    } balls[] = {{0, false, false, true, false, nullptr}, {1, true, false, true, true, nullptr},
                 {2, false, true, false, true, "LEVEL 20"}, {3, true, false, true, true, nullptr},
                 {6, false, true, false, true, "LEVEL 60"}};
    for (const Ball& b : balls) {
        SCOPED_TRACE("ball " + std::to_string(b.idx));
        ShopBallItem& cell = ballCell(b.idx);
        const ShopBollItemCfg& cfg = config().shopBallItemCfgs[size_t(b.idx)];
        EXPECT_EQ(cell.GetIndex(), b.idx);
        EXPECT_EQ(cell.gameObject().parent(), s.objBallContainer.get());
        EXPECT_EQ(on(cell.objLock), b.diamondLock);
        EXPECT_EQ(on(cell.objOnlyLock), b.levelLock);
        if (b.level) {
            EXPECT_EQ(cell.textLevel->text, b.level);
        }
        EXPECT_EQ(on(cell.textDiamond.get()), b.priceShown);
        // The price text is filled in even where it is hidden, as for ball 2, so this check needs
        // no condition.
        EXPECT_EQ(cell.textDiamond->text, std::to_string(cfg.unlockDiamond));
        EXPECT_EQ(on(cell.noSelect), b.notChosen);
        // The icon is the ball's own shape in the ball's own colour.
        EXPECT_EQ(cell.icon->sprite, cfg.icon);
        EXPECT_EQ(cell.icon->color, cfg.prefeb->getComponent<engine::MeshRenderer>()->material.color);
    }
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("effect " + std::to_string(i));
        ShopEffectItem& cell = effectCell(i);
        const ShopEffectItemCfg& cfg = config().shopEffectItemCfgs[size_t(i)];
        EXPECT_EQ(cell.gameObject().parent(), s.objBallEffectContainer.get());
        // Effects have no level locks; apart from effect 0 each one starts behind the diamond
        // lock.
        EXPECT_EQ(on(cell.objLock), i != 0);
        EXPECT_EQ(cell.textDiamond->text, std::to_string(cfg.unlockDiamond));
        // An effect cell marks the choice by opacity, not by hiding the overlay as a ball cell
        // does: 0.6 for the chosen one, 1 for the rest.
        EXPECT_FLOAT_EQ(cell.noSelect->color.a, i == 0 ? 0.6f : 1.0f);
        // The sum of the three channels is zero when the overlay is black, whatever its alpha.
        EXPECT_EQ(cell.noSelect->color.r + cell.noSelect->color.g + cell.noSelect->color.b, 0.0f);
        GameObject* preview = previewUnder(*cell.item);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->getComponent<engine::MeshRenderer>()->mesh,
                  cfg.prefeb->getComponent<engine::MeshRenderer>()->mesh);
        EXPECT_EQ(preview->layer, 5);
        // The layer has to reach the children too, since they are objects with a layer of their
        // own.
        for (GameObject* child : preview->children()) EXPECT_EQ(child->layer, 5);
        EXPECT_EQ(preview->transform.localPosition(), (engine::Vec3{0, 0, -10}));
        // One configured scale is used for all three axes, so the preview keeps its proportions.
        const float k = float(cfg.scale);
        EXPECT_EQ(preview->transform.localScale(), (engine::Vec3{k, k, k}));
    }
}

TEST_F(StoreTest, LaterOpeningsKeepTheGridsAndThePageShownLast) {
    open();
    // Counted after the first opening, when the grids already exist. An equal count after the
    // second opening shows that no cell or preview was built again.
    const size_t objects = session.world().objects().size();
    tapButton(*ui().panelStore, "UIStore.OnBtnEffects");
    EXPECT_FALSE(on(store().objBallsRoot));
    EXPECT_TRUE(on(store().objBallEffectsRoot));
    tapButton(*ui().panelStore, "UIStore.OnBtnClose");
    EXPECT_FALSE(ui().hasPopUi());
    open();
    // Closing does not reset the page: the store was left on the effects and comes back on them.
    // Tests that press a cell after reopening therefore select its page first.
    EXPECT_TRUE(on(store().objBallEffectsRoot));
    EXPECT_EQ(store().allBallItems.size(), config().shopBallItemCfgs.size());
    EXPECT_EQ(session.world().objects().size(), objects) << "the grids are built once";
    tapButton(*ui().panelStore, "UIStore.OnBtnStore");
    EXPECT_TRUE(on(store().objBallsRoot));
    EXPECT_FALSE(on(store().objBallEffectsRoot));
}

// Whether a level-locked ball shows its price is settled when its cell is built. Ball 2 is owned
// by then and shows it; ball 4 is still locked and keeps it hidden even after it is unlocked.
TEST_F(StoreTest, ALevelLockedBallNeverShowsItsPriceAgain) {
    profile().unlockBall[2] = true;  // unlocked before the store is built
    open();
    EXPECT_TRUE(on(ballCell(2).textDiamond.get()));
    EXPECT_FALSE(on(ballCell(4).textDiamond.get()));
    profile().unlockBall[4] = true;
    // The lock does follow the profile while the store is open, but it needs a frame to do so.
    frames(1);
    EXPECT_FALSE(on(ballCell(4).objOnlyLock));
    EXPECT_FALSE(on(ballCell(4).textDiamond.get())) << "for the life of the store";
}

TEST_F(StoreTest, PressingAnOwnedItemOnlyChoosesIt) {
    // With this many diamonds a mistaken purchase would go through and show up as a lower balance
    // at the end.
    profile().diamond = 1000;
    profile().unlockBall[3] = true;
    profile().unlockEffect[2] = true;
    open();
    tapCell(ballCell(3));
    EXPECT_EQ(profile().ballMaterial, 3);
    EXPECT_EQ(top(), ui().panelStore.get());
    EXPECT_FALSE(on(ballCell(3).noSelect));
    EXPECT_TRUE(on(ballCell(0).noSelect));
    // The effect cells can be pressed only while their page is shown.
    tapButton(*ui().panelStore, "UIStore.OnBtnEffects");
    tapCell(effectCell(2));
    EXPECT_EQ(profile().ballEffect, 2);
    EXPECT_FLOAT_EQ(effectCell(2).noSelect->color.a, 0.6f);
    EXPECT_FLOAT_EQ(effectCell(0).noSelect->color.a, 1.0f);
    EXPECT_EQ(profile().diamond, 1000);
    EXPECT_EQ(top(), ui().panelStore.get());
}

// Covers the three kinds of locked item: a ball with a price, a ball tied to a level, and an
// effect. Ball 4 is even, so it offers no buttons and names level 40 instead.
TEST_F(StoreTest, PressingALockedItemOpensThePurchaseDialogOverTheStore) {
    struct Case {
        bool effect;
        int idx;
        bool buttons;
        std::string tip;  // shown only without buttons
        const char* desc;
    } cases[] = {
        {false, 1, true, "", UIDoBuy::kBallDesc},
        {false, 4, false, "Unlock when pass level 40", UIDoBuy::kBallDesc},
        {true, 3, true, "", UIDoBuy::kEffectDesc},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect ? "effect " : "ball ") + std::to_string(c.idx));
        // The store keeps the page it showed last, so each case picks its own page and does not
        // depend on the case before it.
        tapButton(*ui().panelStore, c.effect ? "UIStore.OnBtnEffects" : "UIStore.OnBtnStore");
        if (c.effect)
            tapCell(effectCell(c.idx));
        else
            tapCell(ballCell(c.idx));
        // Stops here if the dialog did not open, because the checks below would read whatever it
        // showed before.
        ASSERT_EQ(top(), ui().panelDoBuy.get());
        EXPECT_FALSE(ui().panelStore->activeSelf()) << "one dialog at a time";
        UIDoBuy& d = dialog();
        EXPECT_EQ(d.itemIdx, c.idx);
        EXPECT_EQ(on(d.objButton), c.buttons);
        // The tip and the buttons exclude each other: an item is either for sale or explained.
        EXPECT_EQ(on(d.unlockTip.get()), !c.buttons);
        if (!c.buttons) {
            EXPECT_EQ(d.unlockTip->text, c.tip);
        }
        EXPECT_EQ(d.unlockDesc->text, c.desc);
        const int price = c.effect ? config().shopEffectItemCfgs[size_t(c.idx)].unlockDiamond
                                   : config().shopBallItemCfgs[size_t(c.idx)].unlockDiamond;
        EXPECT_EQ(d.textPrize->text, std::to_string(price));
        EXPECT_EQ(d.effectMode(), c.effect);
        // The dialog has one place for the picture. A ball uses the sprite; an effect turns the
        // sprite off and hangs a preview object under it.
        EXPECT_EQ(d.sprite->enabled, !c.effect);
        if (c.effect) {
            GameObject* preview = d.effect.get();
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->parent(), &d.sprite->gameObject());
            EXPECT_EQ(preview->layer, 5);
            EXPECT_EQ(preview->transform.localPosition(), (engine::Vec3{0, 0, -10}));
        } else {
            EXPECT_EQ(d.sprite->sprite, config().shopBallItemCfgs[size_t(c.idx)].icon);
        }
        tapButton(*ui().panelDoBuy, "UIDoBuy.OnBtnClose");
        EXPECT_EQ(top(), ui().panelStore.get());
        EXPECT_TRUE(ui().panelStore->activeSelf());
        // Closing leaves the dialog's content alone, so its mode still tells what was shown last.
        EXPECT_EQ(d.effectMode(), c.effect) << "a preview stays until the next show";
    }
}

// Tries each kind of item one diamond short, with the exact price and with some to spare. Ball 5
// with 7 extra starts at price + 7 and must end at 7; one short must leave price - 1 untouched.
TEST_F(StoreTest, BuyingTakesExactlyThePriceAndChoosesTheItem) {
    struct Case {
        bool effect;
        int idx;
        int extra;  // diamonds beyond the price
        bool bought;
    } cases[] = {{false, 1, -1, false}, {false, 1, 0, true}, {false, 5, 7, true},
                 {true, 1, -1, false},  {true, 1, 0, true},  {true, 4, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect ? "effect " : "ball ") + std::to_string(c.idx) + " with " +
                     std::to_string(c.extra) + " to spare");
        // A refused purchase leaves the dialog open, so the panels are cleared before the next
        // case starts.
        ui().clearUi();
        PlayerData::Data& p = profile();
        // All cases run in one session, so ownership, choice and lives are put back each time.
        // Assigning the old size keeps the lists as long as the catalogue made them.
        p.unlockBall.assign(p.unlockBall.size(), false);
        p.unlockEffect.assign(p.unlockEffect.size(), false);
        p.unlockBall[0] = p.unlockEffect[0] = true;
        p.ballMaterial = p.ballEffect = 0;
        p.dayLife = 2;
        const int price = c.effect ? config().shopEffectItemCfgs[size_t(c.idx)].unlockDiamond
                                   : config().shopBallItemCfgs[size_t(c.idx)].unlockDiamond;
        p.diamond = price + c.extra;
        open();
        tapButton(*ui().panelStore, c.effect ? "UIStore.OnBtnEffects" : "UIStore.OnBtnStore");
        if (c.effect)
            tapCell(effectCell(c.idx));
        else
            tapCell(ballCell(c.idx));
        ASSERT_EQ(top(), ui().panelDoBuy.get());
        tapButton(*ui().panelDoBuy, "UIDoBuy.OnBtnDiamondBuy");
        const auto& owned = c.effect ? p.unlockEffect : p.unlockBall;
        EXPECT_EQ(bool(owned[size_t(c.idx)]), c.bought);
        // A purchase leaves just the extra diamonds; a refusal leaves the whole starting sum.
        EXPECT_EQ(p.diamond, c.bought ? c.extra : price + c.extra);
        EXPECT_EQ(c.effect ? p.ballEffect : p.ballMaterial, c.bought ? c.idx : 0);
        // Buying an effect must not change the chosen ball, nor the other way round.
        EXPECT_EQ(c.effect ? p.ballMaterial : p.ballEffect, 0);
        // The life count starts at 2 and becomes 3 only for a bought effect. Balls and refused
        // purchases leave it at 2.
        EXPECT_EQ(p.dayLife, c.bought && c.effect ? 3 : 2) << "an effect's cure bottle comes at once";
        // Success goes back to the store, while a refusal keeps the dialog on top so that the
        // player can still close it or choose otherwise.
        EXPECT_EQ(top(), c.bought ? ui().panelStore.get() : ui().panelDoBuy.get());
        if (c.bought && c.effect) {
            EXPECT_FALSE(dialog().effectMode()) << "the preview goes with the purchase";
        }
    }
}

TEST_F(StoreTest, EachShowReplacesWhatTheDialogShowedBefore) {
    ui().pushUi(ui().panelDoBuy.get());
    UIDoBuy& d = dialog();
    d.ShowDoBuyEffect(2);
    // The reference is kept because it turns empty once its object is removed, which is how the
    // test sees the first preview go.
    engine::Ref<GameObject> first = d.effect;
    d.ShowDoBuyEffect(5);
    // The old preview may outlive the call that replaces it, so a frame passes before its removal
    // is checked.
    frames(1);
    EXPECT_FALSE(first) << "the earlier preview is removed";
    EXPECT_EQ(d.itemIdx, 5);
    // Going from an effect to a ball has to undo effect mode: the preview goes and the sprite is
    // turned on again. Ball 6 is level-locked, so this also leaves the tip on and the buttons off
    // for the next step.
    d.ShowDoBuy(6);
    frames(1);
    EXPECT_FALSE(d.effectMode());
    EXPECT_TRUE(d.sprite->enabled);
    EXPECT_EQ(d.unlockTip->text, "Unlock when pass level 60");
    EXPECT_FALSE(on(d.objButton));
    // An owned ball leaves the tip and the buttons as they were.
    profile().unlockBall[3] = true;
    d.ShowDoBuy(3);
    EXPECT_TRUE(on(d.unlockTip.get()));
    EXPECT_FALSE(on(d.objButton));
    // The price is updated even for an owned ball, although the tip and the buttons still belong
    // to ball 6.
    EXPECT_EQ(d.textPrize->text, std::to_string(config().shopBallItemCfgs[3].unlockDiamond));
}

TEST_F(StoreTest, FreeUnlockGivesTheItemShownWithoutChoosingOrPaying) {
    profile().diamond = 5;
    for (bool effect : {false, true}) {
        SCOPED_TRACE(effect ? "effect" : "ball");
        ui().clearUi();
        // The store goes under the dialog so that there is a panel to return to when the free
        // unlock closes the dialog.
        ui().pushUi(ui().panelStore.get());
        ui().pushUi(ui().panelDoBuy.get());
        if (effect)
            dialog().ShowDoBuyEffect(3);
        else
            dialog().ShowDoBuy(3);
        // Called directly, since no button in the scene is bound to this handler, as the last
        // check of the test confirms.
        dialog().OnBtnForFree();
        EXPECT_TRUE(effect ? profile().unlockEffect[3] : profile().unlockBall[3]);
        EXPECT_EQ(effect ? profile().ballEffect : profile().ballMaterial, 0);
        EXPECT_EQ(profile().diamond, 5);
        EXPECT_EQ(top(), ui().panelStore.get());
        // Unlike a purchase with diamonds, the free unlock does not clear an effect's preview.
        EXPECT_EQ(dialog().effectMode(), effect) << "the preview stays";
    }
    EXPECT_EQ(findButton(*ui().panelDoBuy, "UIDoBuy.OnBtnForFree"), nullptr) << "the scene does not place it";
}

// All three buttons close the panel, but only OnUse chooses the ball; the other two leave ball 0
// chosen.
TEST_F(StoreTest, UnlockTipShowsTheNewBallAndOffersToUseIt) {
    struct Case {
        const char* handler;
        int chosenAfter;
    } cases[] = {{"UIUnlockTip.OnUse", 4}, {"UIUnlockTip.OnContinue", 0}, {"UIUnlockTip.OnBtnClose", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        profile().ballMaterial = 0;
        ui().clearUi();
        // Emptied first, so that a picture left by the previous case cannot satisfy the check
        // below.
        tip().sprite->sprite.clear();
        // ShowUnlockTip fills the panel without showing it. The caller pushes the panel
        // afterwards, as this test does.
        tip().ShowUnlockTip(4);  // while the panel is still hidden
        EXPECT_FALSE(ui().panelUnlockTip->activeSelf());
        EXPECT_EQ(tip().itemIdx, 4);
        EXPECT_TRUE(tip().sprite->enabled);
        EXPECT_EQ(tip().sprite->sprite, config().shopBallItemCfgs[4].icon);
        ui().pushUi(ui().panelUnlockTip.get());
        frames(1);
        tapButton(*ui().panelUnlockTip, c.handler);
        EXPECT_EQ(profile().ballMaterial, c.chosenAfter);
        EXPECT_FALSE(ui().hasPopUi());
    }
}

// The local networks answer as a player would see them: a video loads in 2 s, plays 5 s, rewards.
class StoreVideoTest : public StoreTest {
protected:
    void openWithVideoReady() {
        open();
        // Waits up to 600 frames, 10 s at 60 frames a second, and stops as soon as the button
        // appears. With a video loading in 2 s the limit is reached only on a failure.
        for (int i = 0; i < 600 && !on(store().btnStorePlayAd); ++i) frames(1);
        // An assertion in a helper ends the helper, not the test that called it.
        ASSERT_TRUE(on(store().btnStorePlayAd));
    }
    // Presses the video button and runs until the reward's sound plays; false if it never does.
    bool watchVideo() {
        tapButton(*ui().panelStore, "UIStore.OnBtnStorePlayAd");
        // The limit is 20 s of frames, well over the 5 s of the video.
        for (int i = 0; i < 60 * 20; ++i) {
            // Counts plays since the recording was last cleared. A test that watches a second
            // video has to clear it first, or this returns true at once.
            if (played("daySign") > 0) return true;
            frames(1);
        }
        return false;
    }
    // Finds the first gold effect that has its diamonds set and skips the others. Null means
    // nothing is flying.
    const EffectGold* flyingDiamonds() {
        for (const auto& o : session.world().objects())
            if (auto* gold = o->getComponent<EffectGold>(); gold && gold->golds) return gold;
        return nullptr;
    }
};

TEST_F(StoreVideoTest, TheVideoButtonShowsOnlyWhileAVideoIsReady) {
    open();
    ASSERT_FALSE(AdsHelper::ins->isVideoLoaded());
    EXPECT_FALSE(on(store().btnStorePlayAd));
    // The button is hidden, so it cannot be pressed; the handler is called directly to show that
    // it checks for a video itself.
    store().OnBtnStorePlayAd();
    frames(1);
    EXPECT_FALSE(session.adNetworks().showing()) << "nothing to show";
    openWithVideoReady();
    EXPECT_TRUE(AdsHelper::ins->isVideoLoaded());
}

// Follows the balance through a reward: 7 when the video ends, still 7 while the diamonds fly,
// then 57 once and for good.
TEST_F(StoreVideoTest, ARewardPaysFiftyDiamondsWhenTheFlyingDiamondsLand) {
    profile().diamond = 7;
    openWithVideoReady();
    ASSERT_TRUE(watchVideo());
    // At the reward: the diamonds fly from the video button and the sound plays; no payment yet.
    EXPECT_EQ(profile().diamond, 7);
    const EffectGold* gold = flyingDiamonds();
    ASSERT_NE(gold, nullptr);
    ASSERT_FALSE(gold->golds->empty());
    auto* button = store().btnStorePlayAd->getComponent<engine::Widget>();
    float px = 0, py = 0;
    // The start point is worked out the long way, from UI units to pixels and from there into the
    // world through the UI camera, and must match where the first diamond set off.
    engine::UiInput::toPixels(session.world(), button->centerX(), button->centerY(), px, py);
    engine::Vec3 expected = ui().uiCamera->screenToWorldPoint({px, py, 1}, session.world().screenWidth,
                                                             session.world().screenHeight);
    EXPECT_NEAR(gold->golds->front().posStart.x, expected.x, 1e-3);
    EXPECT_NEAR(gold->golds->front().posStart.y, expected.y, 1e-3);
    // Stops three frames short of the delay, and the next four frames cross it, so the payment is
    // pinned to within a few frames.
    frames(int(RewardLedger::kRewardDelay * 60) - 3);
    EXPECT_EQ(profile().diamond, 7);
    frames(4);
    EXPECT_EQ(profile().diamond, 57);
    // Three more seconds would bring out a second payment.
    frames(180);
    EXPECT_EQ(profile().diamond, 57);
}

TEST_F(StoreVideoTest, TheRewardStopsTheDiamondsAtTheTopInsteadOfWrapping) {
    // Ten below the top, the 50 diamonds would overshoot by 40. The balance has to stop at
    // INT32_MAX, because a plain addition would overflow.
    profile().diamond = INT32_MAX - 10;
    openWithVideoReady();
    ASSERT_TRUE(watchVideo());
    frames(int(RewardLedger::kRewardDelay * 60) + 2);
    EXPECT_EQ(profile().diamond, INT32_MAX);
}

// The payment must not depend on the store being on top, since both leaving it and opening a
// dialog over it hide the panel.
TEST_F(StoreVideoTest, ClosingOrCoveringTheStoreBeforeTheDiamondsLandStillPaysThemOnce) {
    for (const char* how : {"close", "purchase dialog"}) {
        SCOPED_TRACE(how);
        // Without this the second round would find the first round's sound and stop waiting before
        // its own video had played.
        session.recordedAudio().clear();
        profile().diamond = 0;
        openWithVideoReady();
        ASSERT_TRUE(watchVideo());
        // Half a second is before the landing and the 60 frames further down go past it, so the
        // test relies on the reward delay lying between 0.5 and 1.5 s.
        frames(30);
        if (std::string(how) == "close")
            tapButton(*ui().panelStore, "UIStore.OnBtnClose");
        else
            tapCell(ballCell(1));
        EXPECT_NE(top(), ui().panelStore.get());
        EXPECT_EQ(profile().diamond, 0);
        frames(60);
        EXPECT_EQ(profile().diamond, 50) << "paid when the diamonds land";
        frames(180);
        EXPECT_EQ(profile().diamond, 50);
        ui().clearUi();
    }
}

// A session of its own: how the networks answer is set before they load their first video.
class OwnSession {
public:
    // Both networks get the same behaviour, and it has to come in here because the session is
    // built with it.
    explicit OwnSession(const std::filesystem::path& dir = {},
                        platform::AdBehaviour ads = platform::AdBehaviour::Fill)
        : clock_(platform::ticksFromCivil(2026, 12, 23, 12)), session_(content(), options(dir, ads)) {}

    GameSession& session() { return session_; }
    UIStore& store() { return *GameUI::ins->panelStore->getComponent<UIStore>(); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60); ++i) session_.step();
    }
    // Opens the store, waits for a video, presses the video button and waits `wait` seconds.
    void watchVideoInStore(double wait) {
        GameUI::ins->pushUi(GameUI::ins->panelStore.get());
        // Three seconds are enough for a video that takes two to load.
        seconds(3);
        ASSERT_TRUE(store().btnStorePlayAd->activeSelf());
        store().OnBtnStorePlayAd();
        seconds(wait);
    }

private:
    // Loaded on first use and then shared by all sessions of this class, so the content file is
    // read once.
    static const ContentData& content() {
        static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
        return data;
    }
    GameSession::Options options(const std::filesystem::path& dir, platform::AdBehaviour ads) {
        GameSession::Options o;
        o.seed = 3;
        o.clock = &clock_;
        o.profileDir = dir;
        o.ads.admob = o.ads.applovin = ads;
        return o;
    }
    // Must stay declared before the session: members are built in this order, and the session's
    // options carry a pointer to this clock.
    platform::FixedLocalClock clock_;
    GameSession session_;
};

TEST(StoreVideoEndTest, AVideoClosedBeforeItsRewardPaysNothing) {
    OwnSession game({}, platform::AdBehaviour::CloseEarly);
    PlayerData::ins->data.diamond = 3;
    // Ten seconds are longer than the whole video, so a late reward would show up as well.
    game.watchVideoInStore(10);
    EXPECT_FALSE(game.session().adNetworks().showing());
    EXPECT_EQ(RewardLedger::ins->owedRewards(), 0);
    EXPECT_EQ(PlayerData::ins->data.diamond, 3);
    EXPECT_EQ(game.session().recordedAudio().timesPlayed("daySign"), 0);
}

// The inner block ends the first session while a reward is still owed. A second session on the
// same folder then reads what was saved. The folder is declared first so that it outlives both.
TEST(StoreVideoEndTest, DiamondsInFlightArePaidBeforeTheLastSave) {
    platform::test::TempDir dir;
    {
        OwnSession game(dir.path());
        // The 5 s video ends and rewards; its diamonds are still flying when the game closes.
        game.watchVideoInStore(5.5);
        ASSERT_EQ(RewardLedger::ins->owedRewards(), 1);
        EXPECT_EQ(PlayerData::ins->data.diamond, 0);
    }
    OwnSession again(dir.path());
    EXPECT_EQ(PlayerData::ins->data.diamond, 50);
}

// The simple ball page, built as a scene would build it; the game's own scene does not place it.
class ShopBallsTest : public StoreTest {
protected:
    ShopBallsTest() {
        engine::World& world = session.world();
        GameObject* root = world.createObject("shopBalls");
        // Kept inactive while its parts are put in place, so that the page starts with all its
        // references set.
        root->setActive(false);
        page = root->addComponent<ShopBalls>();
        page->btnBallParent = world.createObject("btnBallParent", root);
        GameObject* button = world.createObject("btnBall", root);
        button->addComponent<engine::Image>();
        button->addComponent<engine::Button>();
        // The page's copies are later searched for a child of this name, so the name matters.
        world.createObject("lock", button);
        // This button is the template: the page copies it once per picture and hides the original.
        page->btnBall = button;
        page->diamond = world.createObject("diamond", root)->addComponent<engine::Text>();
        root->setActive(true);
        frames(1);
    }
    GameObject& ballButton(size_t i) { return *page->btnBallParent->children().at(i); }
    // One character per ball, L for locked and a dash for open. With four balls of which only the
    // first is owned it gives "-LLL".
    std::string locks() {
        std::string s;
        for (const auto& lock : page->lockInfo) s += lock->activeSelf() ? 'L' : '-';
        return s;
    }
    // Owned by the object it was added to, not by the fixture.
    ShopBalls* page = nullptr;
};

TEST_F(ShopBallsTest, OneButtonPerBallPictureWithItsLock) {
    const auto& pictures = config().ballTexture;
    ASSERT_EQ(page->lockInfo.size(), pictures.size());
    ASSERT_EQ(page->btnBallParent->children().size(), pictures.size());
    EXPECT_FALSE(page->btnBall->activeSelf());
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(ballButton(i).getComponent<engine::Image>()->sprite, pictures[i]);
        EXPECT_EQ(page->lockInfo[i].get(), ballButton(i).find("lock"));
    }
    EXPECT_EQ(locks(), "-" + std::string(pictures.size() - 1, 'L'));
    profile().diamond = 321;
    frames(1);
    EXPECT_EQ(page->diamond->text, "321");
}

TEST_F(ShopBallsTest, AnOwnedBallIsTakenALockedOneIsNot) {
    profile().unlockBall[2] = true;
    // Static state that outlasts a single test, so it is cleared before the presses are judged.
    GameState::matBall = nullptr;
    ballButton(3).getComponent<engine::Button>()->onClick.front()();
    EXPECT_EQ(GameState::matBall, nullptr);
    // No frame has passed since ball 2 was unlocked in the profile, so the press has to work
    // without waiting for one.
    ballButton(2).getComponent<engine::Button>()->onClick.front()();
    EXPECT_EQ(GameState::matBall, &config().ballMaterials[2]);
}

TEST_F(ShopBallsTest, RandomUnlockCostsTwoHundredFiftyAndNeedsALockedBall) {
    const size_t n = config().ballTexture.size();
    struct Case {
        const char* what;
        int diamond;
        // With a single locked ball the random pick has just one possible result, so the test can
        // name the ball.
        int lockedIndex;  // the one locked ball, or -1: every ball owned
        int diamondAfter;
        bool unlocks;
    } cases[] = {
        {"249 diamonds", 249, 3, 249, false},
        {"every ball owned", 900, -1, 900, false},
        {"250 diamonds, one locked", 250, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile().unlockBall.assign(n, true);
        if (c.lockedIndex >= 0) profile().unlockBall[size_t(c.lockedIndex)] = false;
        profile().diamond = c.diamond;
        // The locks are brought up to date by hand, because the profile was changed directly and
        // no frame runs before the click.
        page->updateLockedInfo();
        page->onClickUnlock();
        EXPECT_EQ(profile().diamond, c.diamondAfter);
        if (c.lockedIndex >= 0) {
            EXPECT_EQ(bool(profile().unlockBall[size_t(c.lockedIndex)]), c.unlocks);
            EXPECT_EQ(page->lockInfo[size_t(c.lockedIndex)]->activeSelf(), !c.unlocks);
        }
    }
    // A short list is padded first: the balls it lacks count as locked.
    profile().unlockBall = {true};
    profile().diamond = 250;
    page->onClickUnlock();
    EXPECT_EQ(profile().unlockBall.size(), n);
    // Two owned balls are the one in the short list plus the one just bought. They are counted
    // because the pick among the others is random.
    EXPECT_EQ(std::count(profile().unlockBall.begin(), profile().unlockBall.end(), true), 2);
    EXPECT_EQ(profile().diamond, 0);
}

TEST_F(ShopBallsTest, TheDiamondButtonPaysFiftyAndBackHidesThePage) {
    // The second pair checks the same stop at the top as the video reward: INT32_MAX - 10 plus 50
    // gives INT32_MAX.
    for (auto [before, after] : {std::pair{10, 60}, {INT32_MAX - 10, INT32_MAX}}) {
        profile().diamond = before;
        page->onClickVideo();
        EXPECT_EQ(profile().diamond, after) << before;
    }
    page->onCLickBack();
    EXPECT_FALSE(page->gameObject().activeSelf());
}

}  // namespace
