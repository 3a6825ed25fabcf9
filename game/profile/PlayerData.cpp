#include "game/profile/PlayerData.h"

#include <algorithm>

PlayerData* PlayerData::ins = nullptr;

void PlayerData::awake() { ins = this; }

void PlayerData::onDestroy() {
    if (ins == this) ins = nullptr;
}

int PlayerData::extraScore() const {
    return std::max(0, int(std::count(data.unlockBall.begin(), data.unlockBall.end(), true)) - 1);
}

int PlayerData::effectPrizeLife() const {
    return std::max(0, int(std::count(data.unlockEffect.begin(), data.unlockEffect.end(), true)) - 1);
}
