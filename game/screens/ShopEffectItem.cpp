/*
 * Fills one effect cell with a live clone of the effect, its price and its lock, then keeps the
 * lock and the overlay in step with the profile. init sets the idx that updateShow reads;
 * updateShow leaves the preview and the price alone.
 */
#include "game/screens/ShopEffectItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/profile/PlayerData.h"

namespace {

constexpr int kPreviewLayer = 5;  // drawn by the interface camera

bool unlocked(int idx) {
    const auto& list = PlayerData::ins->data.unlockEffect;
    return idx >= 0 && size_t(idx) < list.size() && list[size_t(idx)];
}

}  // namespace

engine::GameObject* ShopEffectItem::clonePreview(engine::World& world, const engine::GameObject& prefebEffect,
                                                 engine::GameObject* parent, int scale) {
    engine::GameObject* preview = world.instantiate(prefebEffect, parent);
    preview->layer = kPreviewLayer;
    // Each child has a layer of its own, so setting it on the root alone would not move them.
    for (engine::GameObject* child : preview->children()) child->layer = kPreviewLayer;
    preview->transform.setLocalPosition({0, 0, -10});
    preview->transform.setLocalScale({float(scale), float(scale), float(scale)});
    return preview;
}

void ShopEffectItem::init(int index, const engine::GameObject* prefebEffect, int diamond, int scale) {
    idx = index;
    unlockDiamond = diamond;
    bool isUnlocked = unlocked(idx);
    // Each call adds a clone and removes none, so a second init would leave two previews in the
    // cell.
    if (prefebEffect) clonePreview(world(), *prefebEffect, item.get(), scale);
    if (objLock) objLock->setActive(!isUnlocked);
    if (engine::Text* price = textDiamond.get()) {
        price->text = std::to_string(diamond);
    }
}

void ShopEffectItem::updateShow() {
    if (objLock) objLock->setActive(!unlocked(idx));
    // The overlay stays black and only its alpha changes: 0.6 on the chosen effect, 1.0 elsewhere.
    if (engine::Image* overlay = noSelect.get())
        overlay->color = {0, 0, 0, PlayerData::ins->data.ballEffect == idx ? 0.6f : 1.0f};
}

void ShopEffectItem::remapReferences(const engine::CloneMap& map) {
    map.remap(item);
    map.remap(objLock);
    map.remap(noSelect);
    map.remap(textDiamond);
}
