#pragma once
#include "game/tower/RotateCtl.h"

// Sweeps back and forth between two absolute angles of the floor's frame. curSpeed keeps its
// constructed 30 until the piece first passes a bound, even when speed is changed.
class RotateCtlFan : public RotateCtl {
public:
    float start = 0;
    float end = 360;
    float speed = 30;
    float curSpeed = 30;
    void rotateTick(float deltaTime, engine::Transform& transform) override;
};
