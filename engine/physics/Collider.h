#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

// A collision shape on an object. A trigger passes through everything and is never touched.
class Collider final : public Behaviour<Collider> {
public:
    Shape shape;
    bool isTrigger = false;

    void awake() override;
    void onDestroy() override;

    // The body that moves this collider: on its own object or the nearest parent's, as it was
    // when the collider woke (pieces are built whole, then placed).
    Rigidbody* attachedBody() const { return body_; }
    // World centre and radius of a bounding sphere, for the quick rejection test.
    Vec3 boundsCenter() const;
    float boundsRadius() const;
    // All three at once, from one look at the world matrix.
    void worldBounds(Vec3& center, float& radius, float& bottom, float& top) const;

    Collider() = default;
    Collider(const Collider& other) : Behaviour(other), shape(other.shape), isTrigger(other.isTrigger) {}

    size_t physicsIndex = SIZE_MAX;  // place in the physics lists, kept by Physics

private:
    Rigidbody* findBody() const;
    Rigidbody* body_ = nullptr;
    // World bounds as of the transform version they were taken at.
    struct CachedBounds {
        uint32_t version = UINT32_MAX;
        Vec3 center;
        float radius = 0, bottom = 0, top = 0;
    };
    mutable CachedBounds cache_;
};

}  // namespace engine
