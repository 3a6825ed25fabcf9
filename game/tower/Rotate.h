#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

// Spins its object about its own axes, degrees per second.
class Rotate : public engine::Behaviour<Rotate> {
public:
    engine::Vec3 rotate;
    void update() override;
};
