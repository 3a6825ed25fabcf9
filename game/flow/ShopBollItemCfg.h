#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One ball of the store.
struct ShopBollItemCfg {
    std::string icon;
    int unlockDiamond = 0;
    engine::Ref<engine::GameObject> prefeb;
};
