#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

// A physics body. Kinematic bodies move only when the game moves them; a body released to
// gravity falls at 9.81 and rests on solid shapes below. Bodies that report contacts (the ball)
// get onCollisionEnter once per touch of a solid collider.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    bool isKinematic = true;
    bool useGravity = false;
    bool reportsContacts = false;
    Vec3 velocity;

    void awake() override;
    void onDestroy() override;

    bool isFalling() const { return !isKinematic && useGravity; }
};

}  // namespace engine
