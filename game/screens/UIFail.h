#pragma once
#include "engine/core/Component.h"

// The fail screen. For now it keeps the continue countdown; its widgets come with the screens.
class UIFail : public engine::Behaviour<UIFail> {
public:
    float leftTime = 0;

    void start() override;
    void update() override;
    void resetLeftTime();
};
