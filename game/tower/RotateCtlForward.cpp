/*
 * Adds speed times the tick's length to the y turn, with no bounds.
 */
#include "game/tower/RotateCtlForward.h"

#include "engine/core/Transform.h"

void RotateCtlForward::rotateTick(float deltaTime, engine::Transform& transform) {
    transform.rotate({0, speed * deltaTime, 0});
}
