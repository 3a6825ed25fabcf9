#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One effect cell of the store: a live preview of the effect, a lock with the price, and an
// overlay that lightens on the chosen effect.
class ShopEffectItem : public engine::Behaviour<ShopEffectItem> {
public:
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::Image> noSelect;
    engine::Ref<engine::Text> textDiamond;
    int idx = 0;
    int unlockDiamond = 0;

    void init(int index, const engine::GameObject* prefebEffect, int diamond, int scale);
    void updateShow();
    int GetIndex() const { return idx; }

    // A clone of an effect template drawn by the interface camera, under `parent`; shared with
    // the purchase dialog.
    static engine::GameObject* clonePreview(engine::World& world, const engine::GameObject& prefebEffect,
                                            engine::GameObject* parent, int scale);

    void remapReferences(const engine::CloneMap& map) override;
};
