/*
 * Fills one store cell from the profile and the config. init sets the index, icon, price and level
 * text along with the locks, while updateShow redoes the locks and the selection mark for the
 * index already set. Both read PlayerData::ins directly, so the profile must exist before either
 * is called.
 */
#include "game/screens/ShopBallItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "game/screens/BallUnlock.h"

namespace {

bool unlocked(int idx) {
    const auto& list = PlayerData::ins->data.unlockBall;
    // An index past the end of the saved list counts as locked.
    return idx >= 0 && size_t(idx) < list.size() && list[size_t(idx)];
}

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void ShopBallItem::init(int index, const std::string& iconName, int diamond) {
    idx = index;
    unlockDiamond = diamond;
    bool isUnlocked = unlocked(idx);
    if (icon) showIcon(*icon, iconName);
    // Parity picks the lock: a locked ball 3 shows objLock, a locked ball 4 shows objOnlyLock, and
    // an owned ball shows neither.
    setActive(objLock.get(), !isUnlocked && idx % 2 == 1);
    setActive(objOnlyLock.get(), !isUnlocked && idx % 2 == 0);
    if (engine::Text* price = textDiamond.get()) {
        price->text = std::to_string(diamond);
        // A ball that comes with a level has no price, for the life of the store.
        if (!isUnlocked && idx % 2 == 0) price->gameObject().setActive(false);
    }
    // Ball 4 reads "LEVEL 40".
    if (engine::Text* level = textLevel.get()) level->text = "LEVEL " + std::to_string(BallUnlock::levelForBall(idx));
}

void ShopBallItem::updateShow() {
    bool isUnlocked = unlocked(idx);
    setActive(objLock.get(), !isUnlocked && idx % 2 == 1);
    setActive(objOnlyLock.get(), !isUnlocked && idx % 2 == 0);
    setActive(noSelect.get(), PlayerData::ins->data.ballMaterial != idx);
}

void ShopBallItem::showIcon(engine::Image& image, const std::string& iconName) {
    image.sprite = iconName;
    if (!Config::ins) return;
    // The icon name is the key to the ball's config entry. The first match with a prefab ends the
    // search; if that prefab has no renderer, the image keeps the colour it had.
    for (const auto& ball : Config::ins->shopBallItemCfgs) {
        if (ball.icon != iconName || !ball.prefeb) continue;
        if (const auto* look = ball.prefeb->getComponent<engine::MeshRenderer>()) image.color = look->material.color;
        return;
    }
}

void ShopBallItem::remapReferences(const engine::CloneMap& map) {
    map.remap(icon);
    map.remap(objLock);
    map.remap(objOnlyLock);
    map.remap(noSelect);
    map.remap(textDiamond);
    map.remap(textLevel);
}
