#pragma once
#include <functional>

#include "engine/core/Component.h"

// Asks before the game closes: Esc on the main menu of a window opens it. Yes hands the close to
// whoever runs the game (it saves as the run ends); no goes back to the menu.
class UIQuit : public engine::Behaviour<UIQuit> {
public:
    std::function<void()> onQuit;

    void OnBtnYes();
    void OnBtnNo();
};
