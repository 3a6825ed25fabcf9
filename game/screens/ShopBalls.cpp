/*
 * Builds a set of ball buttons from Config and sells random unlocks for the profile's diamonds.
 * start makes one button per ballTexture entry and keeps its lock in lockInfo at the same index,
 * which also serves for unlockBall and ballMaterials. An unlock changes the profile first and then
 * calls updateLockedInfo to redraw the locks.
 */
#include "game/screens/ShopBalls.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "engine/util/SaturatingAdd.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"

using engine::GameObject;

namespace {

bool owned(size_t index) {
    const auto& list = PlayerData::ins->data.unlockBall;
    return index < list.size() && list[index];
}

}  // namespace

void ShopBalls::start() {
    const Config& config = *Config::ins;
    lockInfo.assign(config.ballTexture.size(), {});
    if (GameObject* prefeb = btnBall.get()) {
        for (size_t i = 0; i < config.ballTexture.size(); ++i) {
            GameObject* button = world().instantiate(*prefeb, btnBallParent.get());
            if (auto* image = button->getComponent<engine::Image>()) image->sprite = config.ballTexture[i];
            lockInfo[i] = button->find("lock");
            if (auto* press = button->getComponent<engine::Button>()) {
                press->bindIndex = int(i);
                // i is captured by value, so each button keeps its own index after the loop ends.
                press->onClick = {[this, i] { chooseBall(i); }};
            }
        }
        prefeb->setActive(false);
    }
    updateLockedInfo();
}

void ShopBalls::chooseBall(size_t index) {
    const Config& config = *Config::ins;
    // matBall points into Config's own vector, so ballMaterials must not be resized while it is in
    // use. A press on a locked ball changes nothing.
    if (owned(index) && index < config.ballMaterials.size()) GameState::matBall = &config.ballMaterials[index];
}

void ShopBalls::update() {
    if (diamond) diamond->text = std::to_string(PlayerData::ins->data.diamond);
}

void ShopBalls::updateLockedInfo() {
    for (size_t i = 0; i < lockInfo.size(); ++i)
        if (GameObject* lock = lockInfo[i].get()) lock->setActive(!owned(i));
}

void ShopBalls::onCLickBack() { gameObject().setActive(false); }

void ShopBalls::onClickVideo() {
    PlayerData::Data& data = PlayerData::ins->data;
    data.diamond = engine::saturatingAdd(data.diamond, kVideoBonus);
}

void ShopBalls::onClickUnlock() {
    PlayerData::Data& data = PlayerData::ins->data;
    std::vector<size_t> locked;
    for (size_t i = 0; i < Config::ins->ballTexture.size(); ++i) {
        // Pads the list up to the number of pictures: 3 entries and 5 pictures add two false ones,
        // even if nothing is bought.
        if (data.unlockBall.size() < i + 1) data.unlockBall.push_back(false);
        if (!data.unlockBall[i]) locked.push_back(i);
    }
    if (locked.empty() || data.diamond < kUnlockPrice) return;
    data.diamond -= kUnlockPrice;
    // Drawing from locked alone means a paid unlock is always a new ball: with 1, 3 and 4 locked,
    // k = 1 gives ball 3.
    int k = engine::Random::shared().range(0, int(locked.size()));
    data.unlockBall[locked[size_t(k)]] = true;
    updateLockedInfo();
}

void ShopBalls::remapReferences(const engine::CloneMap& map) {
    map.remap(btnBallParent);
    map.remap(btnBall);
    for (auto& lock : lockInfo) map.remap(lock);
    map.remap(diamond);
}
