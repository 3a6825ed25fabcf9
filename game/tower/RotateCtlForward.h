#pragma once
#include "game/tower/RotateCtl.h"

// Turns steadily about the tower's axis, degrees per second (negative the other way).
class RotateCtlForward : public RotateCtl {
public:
    float speed = 20;
    void rotateTick(float deltaTime, engine::Transform& transform) override;
};
