#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

// A physics body. Kinematic bodies move only when the game moves them; a body released to
// gravity falls at 9.81 and rests on solid shapes below. Bodies that report contacts (the ball)
// get onCollisionEnter once per touch of a solid collider.
class Rigidbody final : public Behaviour<Rigidbody> {
public:
    bool isKinematic = true;
    bool useGravity = false;
    bool reportsContacts = false;
    Vec3 velocity;

    void awake() override;
    void onDestroy() override;

    bool isFalling() const { return !isKinematic && useGravity; }
    // The nearest body above this one in the hierarchy, as it was when the body woke.
    Rigidbody* parentBody() const { return parentBody_; }

    // Colliders that move with this body; they add themselves when they wake.
    std::vector<class Collider*, PoolAllocator<class Collider*>> colliders;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other)
        : Behaviour(other), isKinematic(other.isKinematic), useGravity(other.useGravity),
          reportsContacts(other.reportsContacts), velocity(other.velocity) {}

    size_t physicsIndex = SIZE_MAX;  // place in the physics lists, kept by Physics

private:
    Rigidbody* parentBody_ = nullptr;
};

}  // namespace engine
