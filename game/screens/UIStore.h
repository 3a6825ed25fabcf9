#pragma once
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/screens/ShopBallItem.h"
#include "game/screens/ShopEffectItem.h"

// The store: a page of balls and a page of ball effects, built the first time it is shown.
// Pressing an owned item chooses it, a locked one opens the purchase dialog over the store. A
// rewarded video pays 50 diamonds 1.3 s after the reward, as the flying diamonds land; the
// screen manager holds that payment, so closing the store or the game first never loses it.
class UIStore : public engine::Behaviour<UIStore> {
public:
    static constexpr int kVideoBonus = 50;

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Text> textDiamond;
    engine::Ref<engine::GameObject> objBallsRoot;
    engine::Ref<engine::GameObject> objBallEffectsRoot;
    engine::Ref<engine::GameObject> objBallItemPrefeb;
    engine::Ref<engine::GameObject> objBallContainer;
    engine::Ref<engine::GameObject> objBallEffectPrefeb;
    engine::Ref<engine::GameObject> objBallEffectContainer;
    std::vector<engine::Ref<ShopBallItem>> allBallItems;
    std::vector<engine::Ref<ShopEffectItem>> allBallEffectItems;
    engine::Ref<engine::GameObject> btnStorePlayAd;

    void start() override;
    void update() override;

    void OnBtnClose();
    void OnBtnStore();
    void OnBtnEffects();
    void OnBtnTheme() {}
    void OnBtnUnlockBall(ShopBallItem* item);
    void OnBtnUnlockEffect(ShopEffectItem* item);
    void OnBtnStorePlayAd();

    void remapReferences(const engine::CloneMap& map) override;

private:
    void onVideoReward();
    void delayToShowBonus();
};
