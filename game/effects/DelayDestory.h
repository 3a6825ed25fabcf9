#pragma once
#include "engine/core/Component.h"

// Removes its object delayTIme seconds after it is first enabled. Also added at run time (the
// target effect the ball shows), so it starts on the frame after it is added.
class DelayDestory : public engine::Behaviour<DelayDestory> {
public:
    float delayTIme = 3;

    void start() override;
};
