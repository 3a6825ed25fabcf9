#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GoogleService;

// The level-passed screen: the level's diamond prize, paid on next and on home; a rewarded
// video pays it twice and goes on by itself; every twentieth level unlocks a ball.
class UIPass : public engine::Behaviour<UIPass> {
public:
    engine::Ref<GoogleService> googleService;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Text> textCurLevel;
    engine::Ref<engine::Text> textScore;
    engine::Ref<engine::Text> textDiamond;
    engine::Ref<engine::Button> btnBonus;

    // The prize of the level in GameState::level: level div 2 + 10.
    static int getPassPrizeDiamond();

    void onEnable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

    void OnBtnNextPass();
    void OnBtnHome();
    void OnBtnStore();
    void OnBtnBonus();

private:
    // The level, score, prize and bonus button, as each frame shows them.
    void showLevel();
    void bonusPaid();

    // The bonus of the pass on screen has been earned: one per pass, so the button stays hidden
    // until the next pass, the store's visit included.
    bool bonusTaken_ = false;
};
