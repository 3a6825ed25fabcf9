/*
 * Closes the sign-in screen by popping the screen manager's stack.
 */
#include "game/screens/UIDaySign.h"

#include "game/screens/GameUI.h"

void UIDaySign::OnBtnClose() {
    if (GameUI::ins) GameUI::ins->popUi();
}
