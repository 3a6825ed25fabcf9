/*
 * Either answer pops the dialog first; yes then calls onQuit, if set.
 */
#include "game/screens/UIQuit.h"

#include "game/screens/GameUI.h"

void UIQuit::OnBtnYes() {
    if (GameUI::ins) GameUI::ins->popUi();
    if (onQuit) onQuit();
}

void UIQuit::OnBtnNo() {
    if (GameUI::ins) GameUI::ins->popUi();
}
