#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace render {

// One live particle, in world units.
struct Particle {
    engine::Vec3 position;
    engine::Vec3 velocity;
    engine::Color color;
    float age = 0;
    float life = 1;
    float sizeStart = 0.1f;
    float sizeEnd = 0;
    float angle = 0;  // radians about the view axis
    float spin = 0;   // radians per second

    float t() const { return life > 0 ? age / life : 1; }
    float size() const { return sizeStart + (sizeEnd - sizeStart) * t(); }
};

// What the GPU draws for one particle: a camera-facing square.
struct ParticleInstance {
    engine::Vec3 position;
    float size;
    engine::Color color;  // premultiplied; alpha 0 adds light, alpha 1 covers
    float angle;
    float shape;
};

}  // namespace render
