#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Announces the ball a passed level has just unlocked, over the next level, and offers to use it.
class UIUnlockTip : public engine::Behaviour<UIUnlockTip> {
public:
    int itemIdx = 0;
    engine::Ref<engine::Image> sprite;

    // Called while the panel is still hidden, before it is pushed.
    void ShowUnlockTip(int index);
    void OnUse();
    void OnContinue();
    void OnBtnClose();

    void remapReferences(const engine::CloneMap& map) override { map.remap(sprite); }
};
