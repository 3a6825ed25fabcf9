/*
 * Gathers the scene's tuning, looks, sounds and shop lists in one component that other code reads
 * through a static pointer.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/flow/Audios.h"
#include "game/flow/BallConfig.h"
#include "game/flow/ColorGroup.h"
#include "game/flow/ShopBollItemCfg.h"
#include "game/flow/ShopEffectItemCfg.h"
#include "game/flow/StageConfig.h"

// The content configuration of the scene, published as Config::ins at creation.
class Config : public engine::Behaviour<Config> {
public:
    // Null before awake and after the object has gone.
    static Config* ins;

    // Scene picks an entry by level modulo the size, so at least one is needed; the same holds for
    // bgs.
    std::vector<ColorGroup> colors;
    StageConfig stage;
    BallConfig ball;
    std::vector<std::string> bgs;
    std::vector<std::string> ballTexture;
    Audios audios;
    // GameState::matBall points into this vector, so resizing it would leave that pointer
    // dangling.
    std::vector<engine::Material> ballMaterials;
    std::vector<ShopBollItemCfg> shopBallItemCfgs;
    std::vector<ShopEffectItemCfg> shopEffectItemCfgs;
    std::vector<int> dayPrize;

    void awake() override;
    void onDestroy() override;
    ~Config() override;
};
