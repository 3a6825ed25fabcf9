#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One ball effect of the store.
struct ShopEffectItemCfg {
    int unlockDiamond = 0;
    engine::Ref<engine::GameObject> prefeb;
    int scale = 1;
};
