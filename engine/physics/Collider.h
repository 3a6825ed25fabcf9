#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

// A collision shape on an object. A trigger passes through everything and is never touched.
class Collider : public Behaviour<Collider> {
public:
    Shape shape;
    bool isTrigger = false;

    void awake() override;
    void onDestroy() override;

    // The body that moves this collider: on its own object or the nearest parent's.
    Rigidbody* attachedBody() const;
    // World centre of a bounding sphere, for the quick rejection test.
    Vec3 boundsCenter() const;
    float boundsRadius() const;
};

}  // namespace engine
