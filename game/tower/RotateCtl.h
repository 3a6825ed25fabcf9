#pragma once

namespace engine {
class Transform;
}

// Drives one moving piece; the floor ticks it every frame with the piece's transform.
class RotateCtl {
public:
    virtual ~RotateCtl() = default;
    // Moves nothing while play is stopped.
    void tick(float deltaTime, engine::Transform& transform);
    virtual void rotateTick(float deltaTime, engine::Transform& transform) = 0;
};
