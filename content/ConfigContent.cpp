/*
 * Copies the tuning values into a new Config component, then makes one template object for each
 * ball and effect and records it in the store lists. The templates hang under two group objects
 * below the given root, and the Config keeps references to them.
 */
#include "content/ConfigContent.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/Config.h"

using namespace engine;

Config* ConfigContent::build(World& world, GameObject& templatesRoot, const ContentData& content) {
    GameObject* object = world.createObject("config");
    auto* config = object->addComponent<Config>();
    config->colors = content.colors;
    config->stage = content.stage;
    config->ball.maxSpeed = content.maxSpeed;
    config->ball.bounceSpeed = content.bounceSpeed;
    config->ball.acc = content.acc;
    config->bgs = content.backgrounds;
    config->audios = content.audios;
    config->dayPrize = content.dayPrize;

    GameObject* balls = world.createObject("balls", &templatesRoot);
    for (const auto& ball : content.balls) {
        GameObject* shape = world.createObject(ball.name, balls);
        auto* renderer = shape->addComponent<MeshRenderer>();
        renderer->mesh = ball.shape;
        renderer->material.shader = "ball";
        renderer->material.color = ball.color;
        // Each ball adds one entry to all three lists in the same pass, so one index means the
        // same ball in each. Skipping an entry would shift the later ones. The shader and colour
        // are set earlier because the material is handed on here.
        config->ballTexture.push_back("icon_" + ball.shape);
        config->ballMaterials.push_back(renderer->material);
        config->shopBallItemCfgs.push_back({"icon_" + ball.shape, ball.unlockDiamond, Ref<GameObject>(shape)});
    }
    GameObject* effects = world.createObject("effects", &templatesRoot);
    for (const auto& effect : content.effects) {
        GameObject* look = world.createObject(effect.name, effects);
        auto* renderer = look->addComponent<MeshRenderer>();
        renderer->mesh = "effect_" + effect.kind;
        renderer->material.shader = "particles";
        config->shopEffectItemCfgs.push_back({effect.unlockDiamond, Ref<GameObject>(look), effect.scale});
    }
    return config;
}
