/*
 * Bounds are checked on the angle left by the previous tick: a step may overshoot, and the next
 * tick pulls it back to the bound before moving the other way.
 */
#include "game/tower/RotateCtlFan.h"

#include "engine/core/Transform.h"

void RotateCtlFan::rotateTick(float deltaTime, engine::Transform& transform) {
    float y = transform.localEulerAngles().y;
    if (y > end) {
        curSpeed = -speed;
        y = end;
    }
    float rate = curSpeed;
    if (y < start) {
        curSpeed = speed;
        y = start;
        rate = speed;
    }
    transform.setLocalEulerAngles({0, y + rate * deltaTime, 0});
}
