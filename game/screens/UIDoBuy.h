#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The purchase dialog over the store: one locked ball or effect, its price and what owning it
// gives. A ball that comes with a level shows that level instead of the buy button. Holding an
// effect preview is what puts the dialog in effect mode.
class UIDoBuy : public engine::Behaviour<UIDoBuy> {
public:
    static constexpr const char* kBallDesc = "(1 ball unlocked, 1 more score reward for each stair)";
    static constexpr const char* kEffectDesc = "(1 effect unlocked, 1 more cure bottle for each day)";

    engine::Ref<engine::Image> sprite;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Text> textPrize;
    int itemIdx = 0;
    engine::Ref<engine::Text> unlockTip;
    engine::Ref<engine::Text> unlockDesc;
    engine::Ref<engine::GameObject> objButton;

    void ShowDoBuy(int index);
    void ShowDoBuyEffect(int index);
    void OnBtnDiamondBuy();
    void OnBtnForFree();
    void OnBtnClose();

    bool effectMode() const { return bool(effect); }
    void remapReferences(const engine::CloneMap& map) override;

private:
    void removePreview();
    void setTipShown(bool shown);
};
