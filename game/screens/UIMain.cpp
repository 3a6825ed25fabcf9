/*
 * Shows the profile's diamonds and best score and the next level, read afresh on each refresh
 * rather than pushed here by whoever changes them. The buttons hand over to GameUI, which starts a
 * game or stacks a screen over the menu; sharing goes to Share.
 */
#include "game/screens/UIMain.h"

#include <string>

#include "engine/util/Log.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/social/Share.h"

void UIMain::refresh() {
    if (auto* t = textDiamond.get())
        t->text = std::to_string(PlayerData::ins ? PlayerData::ins->data.diamond : 0);
    // finishedLevel is the last level done, so 6 shows "LEVEL 7". Without a GameUI the label falls
    // back to level 1.
    if (auto* t = textLevel.get()) t->text = "LEVEL " + std::to_string(GameUI::ins ? GameUI::ins->finishedLevel + 1 : 1);
    if (auto* t = textBestScore.get())
        t->text = "BEST " + std::to_string(PlayerData::ins ? PlayerData::ins->data.bestScore : 0);
}

void UIMain::remapReferences(const engine::CloneMap& map) {
    map.remap(textDiamond);
    map.remap(textLevel);
    map.remap(textBestScore);
}

void UIMain::OnBtnPlay() {
    if (GameUI::ins) GameUI::ins->restartGame();
}

void UIMain::OnBtnShop() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelStore.get());
}

void UIMain::OnBtnDaySign() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelDaySign.get());
}

void UIMain::OnBtnConfig() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelConfig.get());
}

void UIMain::OnBtnShare() {
    engine::Log::line("start share");
    Share::shareImage("Share a nice game", "Corvalin", googlePlayUrl, "");
    engine::Log::line("finish share");
}
