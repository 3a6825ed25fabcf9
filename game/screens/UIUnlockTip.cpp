/*
 * Shows the icon of a newly unlocked ball and, if the player accepts, makes that ball the current
 * one. ShowUnlockTip() keeps the index for OnUse(); the other two buttons only pop the panel.
 */
#include "game/screens/UIUnlockTip.h"

#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/screens/ShopBallItem.h"

void UIUnlockTip::ShowUnlockTip(int index) {
    const auto& balls = Config::ins->shopBallItemCfgs;
    // An index outside the config keeps the previous icon and itemIdx.
    if (index < 0 || size_t(index) >= balls.size()) return;
    if (engine::Image* icon = sprite.get()) {
        icon->enabled = true;
        ShopBallItem::showIcon(*icon, balls[size_t(index)].icon);
    }
    itemIdx = index;
}

void UIUnlockTip::OnUse() {
    PlayerData::ins->data.ballMaterial = itemIdx;
    if (GameUI::ins) GameUI::ins->popUi();
}

void UIUnlockTip::OnContinue() {
    if (GameUI::ins) GameUI::ins->popUi();
}

void UIUnlockTip::OnBtnClose() {
    if (GameUI::ins) GameUI::ins->popUi();
}
