/*
 * Shows the current level and turns the pause buttons into calls on the screen manager. Continue
 * only pops the panel; restart and home pop it before they change the game. The shop and the
 * settings are pushed over it, so closing them leads back here.
 */
#include "game/screens/UIPause.h"

#include <string>

#include "game/flow/GameState.h"
#include "game/screens/GameUI.h"

void UIPause::update() {
    if (auto* level = textCurLevel.get()) level->text = std::string("LEVEL ") + std::to_string(GameState::level);
}

void UIPause::OnBtnContinue() {
    if (GameUI::ins) GameUI::ins->popUi();
}

void UIPause::OnBtnRestart() {
    if (!GameUI::ins) return;
    GameUI::ins->popUi();
    GameUI::ins->restartGame();
}

void UIPause::OnBtnHome() {
    if (!GameUI::ins) return;
    GameUI::ins->popUi();
    GameUI::ins->goBackMainMenu();
}

void UIPause::OnBtnShop() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelStore.get());
}

void UIPause::OnBtnConfig() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelConfig.get());
}
