/*
 * Builds one cell per configured ball and effect from two templates in start, then lets each cell
 * redraw itself every frame. A cell's position in the config is its index everywhere: in the
 * widgets, in the profile's unlock lists and in the purchase dialog. A press either writes the
 * choice to the profile or opens the dialog for that index. The video button follows its own path,
 * from AdsHelper through onVideoReward to the reward ledger.
 */
#include "game/screens/UIStore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widget.h"
#include "game/ads/AdsHelper.h"
#include "game/effects/AudioMgr.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIDoBuy.h"

using engine::GameObject;

namespace {

void setActive(GameObject* o, bool active) {
    if (o) o->setActive(active);
}

// The templates are switched off in start, so a clone has to be switched on here. Its scale is set
// back to 1 under the container.
GameObject* cloneCell(engine::World& world, GameObject& prefeb, GameObject* container) {
    GameObject* cell = world.instantiate(prefeb, container);
    cell->transform.setLocalScale({1, 1, 1});
    cell->setActive(true);
    return cell;
}

// Every widget of a cell carries the cell's item index, so scripts tell the cells apart.
void markCell(GameObject* o, int index) {
    // Not every component is a widget; the cast skips the others.
    for (const auto& c : o->components())
        if (auto* widget = dynamic_cast<engine::Widget*>(c.get())) widget->bindIndex = index;
    for (GameObject* child : o->children()) markCell(child, index);
}

// A cell's button calls the store with that cell. A copied click handler would still point at
// the template's cell, so each clone gets its own.
template <class Item, class Handler>
void bindCell(GameObject* cell, Item* item, Handler handler) {
    // The index is read now, so the item must be initialised before this call, as start does.
    markCell(cell, item->GetIndex());
    auto* button = cell->getComponentInChildren<engine::Button>();
    if (!button) return;
    // The handler keeps a plain pointer to the item, which sits in the same cell as the button
    // that calls it.
    button->onClick = {[item, handler] { handler(item); }};
}

UIDoBuy* purchaseDialog() {
    GameUI* ui = GameUI::ins;
    return ui && ui->panelDoBuy ? ui->panelDoBuy->getComponent<UIDoBuy>() : nullptr;
}

}  // namespace

void UIStore::start() {
    // The effects page starts hidden, and the templates stay hidden so that only their clones are
    // seen.
    setActive(objBallEffectsRoot.get(), false);
    setActive(objBallItemPrefeb.get(), false);
    setActive(objBallEffectPrefeb.get(), false);
    const Config& config = *Config::ins;
    if (GameObject* prefeb = objBallItemPrefeb.get()) {
        for (size_t i = 0; i < config.shopBallItemCfgs.size(); ++i) {
            const ShopBollItemCfg& ball = config.shopBallItemCfgs[i];
            GameObject* cell = cloneCell(world(), *prefeb, objBallContainer.get());
            auto* item = cell->getComponent<ShopBallItem>();
            if (!item) continue;
            allBallItems.emplace_back(item);
            item->init(int(i), ball.icon, ball.unlockDiamond);
            bindCell(cell, item, [this](ShopBallItem* it) { OnBtnUnlockBall(it); });
        }
    }
    if (GameObject* prefeb = objBallEffectPrefeb.get()) {
        for (size_t i = 0; i < config.shopEffectItemCfgs.size(); ++i) {
            const ShopEffectItemCfg& effect = config.shopEffectItemCfgs[i];
            GameObject* cell = cloneCell(world(), *prefeb, objBallEffectContainer.get());
            auto* item = cell->getComponent<ShopEffectItem>();
            if (!item) continue;
            // Only cells with an item component are listed, and update and the remapping below
            // work from these lists.
            allBallEffectItems.emplace_back(item);
            item->init(int(i), effect.prefeb.get(), effect.unlockDiamond, effect.scale);
            bindCell(cell, item, [this](ShopEffectItem* it) { OnBtnUnlockEffect(it); });
        }
    }
}

void UIStore::update() {
    for (auto& item : allBallItems)
        if (item) item->updateShow();
    for (auto& item : allBallEffectItems)
        if (item) item->updateShow();
    if (textDiamond) textDiamond->text = std::to_string(PlayerData::ins->data.diamond);
    // Checked every frame, so the button comes and goes as a video becomes ready or is used up.
    setActive(btnStorePlayAd.get(), AdsHelper::ins->isVideoLoaded());
}

void UIStore::OnBtnClose() {
    if (GameUI::ins) GameUI::ins->popUi();
}

void UIStore::OnBtnStore() {
    setActive(objBallsRoot.get(), true);
    setActive(objBallEffectsRoot.get(), false);
}

void UIStore::OnBtnEffects() {
    setActive(objBallsRoot.get(), false);
    setActive(objBallEffectsRoot.get(), true);
}

void UIStore::OnBtnUnlockBall(ShopBallItem* item) {
    if (!item) return;
    PlayerData::Data& data = PlayerData::ins->data;
    int idx = item->GetIndex();
    // An index past the end of the saved list counts as locked: with 5 entries, ball 5 opens the
    // dialog instead of being read out of range.
    if (idx >= 0 && size_t(idx) < data.unlockBall.size() && data.unlockBall[size_t(idx)]) {
        data.ballMaterial = idx;
        return;
    }
    if (!GameUI::ins) return;
    // The dialog is pushed first and then told which ball to show.
    GameUI::ins->pushUi(GameUI::ins->panelDoBuy.get());
    if (UIDoBuy* dialog = purchaseDialog()) dialog->ShowDoBuy(idx);
}

void UIStore::OnBtnUnlockEffect(ShopEffectItem* item) {
    if (!item) return;
    PlayerData::Data& data = PlayerData::ins->data;
    int idx = item->GetIndex();
    // The same rule as for balls, but with the effect's own unlock list and its own field for the
    // choice.
    if (idx >= 0 && size_t(idx) < data.unlockEffect.size() && data.unlockEffect[size_t(idx)]) {
        data.ballEffect = idx;
        return;
    }
    if (!GameUI::ins) return;
    GameUI::ins->pushUi(GameUI::ins->panelDoBuy.get());
    if (UIDoBuy* dialog = purchaseDialog()) dialog->ShowDoBuyEffect(idx);
}

void UIStore::OnBtnStorePlayAd() {
    if (!AdsHelper::ins->isVideoLoaded()) return;
    // The video can end after this screen is gone. The callback therefore holds a Ref and tests
    // it, where a captured this could dangle.
    engine::Ref<UIStore> self(this);
    AdsHelper::ins->showVideo([self](bool success) {
        if (!success) return;
        if (UIStore* store = self.get()) store->onVideoReward();
    });
}

void UIStore::onVideoReward() {
    if (GameUI::ins && btnStorePlayAd) {
        // The button's place on the canvas, as the interface camera puts it on the screen.
        const engine::Vec3 at = btnStorePlayAd->transform.position();
        engine::Vec3 screen{0, 0, 0};
        // Two steps: the canvas matrix takes the button's position into the world, then the camera
        // projects that to screen pixels. Without a camera the effect plays at 0, 0.
        if (const engine::Camera* camera = uiCamera.get())
            screen = camera->worldToScreenPoint(camera->canvasMatrix().transformPoint(at), world().screenWidth,
                                                world().screenHeight);
        GameUI::ins->playGoldEffect(screen);
    }
    if (AudioMgr::ins && Config::ins) AudioMgr::ins->playEffect(Config::ins->audios.daySign);
    delayToShowBonus();
}

// The diamonds are owed from the reward on and paid when they land.
void UIStore::delayToShowBonus() {
    // With a ledger the amount is only promised here and the ledger pays it. Without one, this
    // screen's own sequence waits the same kRewardDelay and pays directly.
    if (RewardLedger::ins)
        RewardLedger::ins->promiseReward([] { return kVideoBonus; });
    else
        startSequence().wait(RewardLedger::kRewardDelay).then([] { RewardLedger::payDiamonds(kVideoBonus); });
}

void UIStore::remapReferences(const engine::CloneMap& map) {
    map.remap(uiCamera);
    map.remap(textDiamond);
    map.remap(objBallsRoot);
    map.remap(objBallEffectsRoot);
    map.remap(objBallItemPrefeb);
    map.remap(objBallContainer);
    map.remap(objBallEffectPrefeb);
    map.remap(objBallEffectContainer);
    map.remap(btnStorePlayAd);
    // The lists hold references as well, so each entry is remapped like the single fields.
    for (auto& item : allBallItems) map.remap(item);
    for (auto& item : allBallEffectItems) map.remap(item);
}
