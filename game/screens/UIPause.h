#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The pause screen: being on the stack is what pauses the game.
class UIPause : public engine::Behaviour<UIPause> {
public:
    engine::Ref<engine::Text> textCurLevel;

    void update() override;
    void OnBtnContinue();
    void OnBtnRestart();
    void OnBtnHome();
    void OnBtnShop();
    void OnBtnConfig();
    void remapReferences(const engine::CloneMap& map) override { map.remap(textCurLevel); }
};
