#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Ball motion tuning and its effect templates.
struct BallConfig {
    float maxSpeed = 7.0f;
    float bounceSpeed = 5.0f;
    float acc = -10.0f;
    engine::Ref<engine::GameObject> powerEffect;
    engine::Ref<engine::GameObject> hitEffect;
    engine::Ref<engine::GameObject> targetEffect;
};
