#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

// The player's persistent profile.
class PlayerData : public engine::Behaviour<PlayerData> {
public:
    struct Data {
        int32_t level = 0;
        int32_t diamond = 0;
        bool musicOn = false;
        bool effectOn = false;
        int32_t mouseSensitivity = 0;
        std::vector<bool> unlockBall;
        std::vector<bool> unlockEffect;
        int32_t ballMaterial = 0;
        int32_t ballEffect = 0;
        int32_t daySign = 0;
        int64_t preDaySign = 0;
        int32_t bestScore = 0;
        bool noad = false;
        int64_t preGetDayLife = 0;
        int32_t dayLife = 0;
    };

    static PlayerData* ins;
    Data data;

    void awake() override;
    void onDestroy() override;
    int extraScore() const;
    int effectPrizeLife() const;
};
