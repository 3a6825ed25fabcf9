/*
 * Places the object on a straight line, fixed in awake, by the share of totalTime that has passed.
 */
#include "game/effects/Airplane.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/util/Random.h"

void Airplane::awake() {
    startPos = {-0.6f, engine::Random::shared().range(-0.6f, 0.0f), -0.2f};
    transform().setLocalPosition(startPos);
    // A start height of -0.4 ends at 0.2.
    targetPos = {0.6f, startPos.y + 0.6f, -0.2f};
}

void Airplane::update() {
    curTime += world().deltaTime();
    // The method carries on after this call and still sets the final position.
    if (curTime > totalTime) world().destroy(&gameObject());
    // The last frame lands on the target rather than past it.
    float progress = totalTime > 0 ? std::clamp(curTime / totalTime, 0.0f, 1.0f) : 1.0f;
    transform().setLocalPosition(engine::Vec3::lerp(startPos, targetPos, progress));
}
