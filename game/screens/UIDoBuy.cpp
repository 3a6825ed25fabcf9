/*
 * Fills the dialog for one ball or effect and carries out the purchase. The two show methods set
 * itemIdx and the preview, and the buttons read both later: itemIdx is only a position, and the
 * preview decides whether it counts in the ball list or the effect list. Buying takes the
 * diamonds, unlocks the item, makes it the current one and pops the dialog.
 */
#include "game/screens/UIDoBuy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/screens/ShopBallItem.h"
#include "game/screens/ShopEffectItem.h"

namespace {

void popUi() {
    if (GameUI::ins) GameUI::ins->popUi();
}

// An index outside the list is ignored rather than growing the list.
void setFlag(std::vector<bool>& list, int idx) {
    if (idx >= 0 && size_t(idx) < list.size()) list[size_t(idx)] = true;
}

}  // namespace

void UIDoBuy::removePreview() {
    if (engine::GameObject* preview = effect.get()) world().destroy(preview);
    // effectMode() tests this reference, so clearing it is what returns the dialog to ball mode.
    effect.reset();
}

void UIDoBuy::setTipShown(bool shown) {
    if (unlockTip) unlockTip->gameObject().setActive(shown);
    if (objButton) objButton->setActive(!shown);
}

void UIDoBuy::ShowDoBuy(int index) {
    // This comes before the range check, so a bad index still drops the old preview, while itemIdx
    // and the texts keep their earlier values.
    removePreview();
    const auto& balls = Config::ins->shopBallItemCfgs;
    if (index < 0 || size_t(index) >= balls.size()) return;
    itemIdx = index;
    const ShopBollItemCfg& ball = balls[size_t(index)];
    if (engine::Image* icon = sprite.get()) {
        icon->enabled = true;
        ShopBallItem::showIcon(*icon, ball.icon);
    }
    if (textPrize) textPrize->text = std::to_string(ball.unlockDiamond);
    const auto& unlocked = PlayerData::ins->data.unlockBall;
    if (size_t(index) < unlocked.size() && !unlocked[size_t(index)]) {
        bool byLevel = index % 2 == 0;
        setTipShown(byLevel);
        // Even balls come with levels: ball 4 reads 4 / 2 * 20 = level 40, which matches UIPass
        // unlocking ball 40 / 10 = 4. A change to one formula needs the same change in the other.
        if (byLevel && unlockTip) unlockTip->text = "Unlock when pass level " + std::to_string(index / 2 * 20);
    }
    if (unlockDesc) unlockDesc->text = kBallDesc;
}

void UIDoBuy::ShowDoBuyEffect(int index) {
    removePreview();
    const auto& effects = Config::ins->shopEffectItemCfgs;
    if (index < 0 || size_t(index) >= effects.size()) return;
    setTipShown(false);
    if (sprite) sprite->enabled = false;
    itemIdx = index;
    const ShopEffectItemCfg& record = effects[size_t(index)];
    // The dialog is in effect mode exactly while it holds a preview, so an effect without a
    // template still gets a (hidden) holder.
    engine::GameObject* parent = sprite ? &sprite->gameObject() : &gameObject();
    if (record.prefeb)
        effect = ShopEffectItem::clonePreview(world(), *record.prefeb, parent, record.scale);
    else
        effect = world().createObject("effect", parent);
    if (textPrize) textPrize->text = std::to_string(record.unlockDiamond);
    if (unlockDesc) unlockDesc->text = kEffectDesc;
}

void UIDoBuy::OnBtnDiamondBuy() {
    PlayerData::Data& data = PlayerData::ins->data;
    const Config& config = *Config::ins;
    if (effectMode()) {
        if (itemIdx < 0 || size_t(itemIdx) >= config.shopEffectItemCfgs.size()) return;
        int price = config.shopEffectItemCfgs[size_t(itemIdx)].unlockDiamond;
        // Tested before anything is written, so a refused purchase leaves the profile alone and
        // the dialog open. A balance equal to the price is enough and ends at 0.
        if (data.diamond < price) return;
        data.diamond -= price;
        setFlag(data.unlockEffect, itemIdx);
        data.ballEffect = itemIdx;
        data.dayLife += 1;  // the effect's cure bottle for today, at once
        removePreview();
    } else {
        if (itemIdx < 0 || size_t(itemIdx) >= config.shopBallItemCfgs.size()) return;
        int price = config.shopBallItemCfgs[size_t(itemIdx)].unlockDiamond;
        if (data.diamond < price) return;
        data.diamond -= price;
        setFlag(data.unlockBall, itemIdx);
        data.ballMaterial = itemIdx;
    }
    popUi();
}

void UIDoBuy::OnBtnForFree() {
    PlayerData::Data& data = PlayerData::ins->data;
    setFlag(effectMode() ? data.unlockEffect : data.unlockBall, itemIdx);
    popUi();
}

// A preview outlives the closing; the next show call removes it before it sets the mode.
void UIDoBuy::OnBtnClose() { popUi(); }

void UIDoBuy::remapReferences(const engine::CloneMap& map) {
    map.remap(sprite);
    map.remap(effect);
    map.remap(textPrize);
    map.remap(unlockTip);
    map.remap(unlockDesc);
    map.remap(objButton);
}
