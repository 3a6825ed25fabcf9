/*
 * Ties a collision shape to the body that moves it and works out its bounds in world space. Waking
 * records the nearest body, joins that body's collider list and enrols with the world's physics;
 * destruction undoes both. Bounds start from a local sphere and box chosen by shape type and go
 * through the world matrix. worldBounds keeps its result for a transform version, while
 * boundsCenter and boundsRadius work afresh on each call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::awake() {
    body_ = findBody();
    if (body_) body_->colliders.push_back(this);
    world().physics().add(this);
}

void Collider::onDestroy() {
    if (body_) std::erase(body_->colliders, this);
    world().physics().remove(this);
}

// A body on the collider's own object wins over one on a parent; null means no body moves it.
Rigidbody* Collider::findBody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>()) return body;
    return nullptr;
}

namespace {
struct LocalBounds {
    Vec3 center;
    float radius;
};
LocalBounds localBounds(const Shape& shape) {
    struct Visitor {
        LocalBounds operator()(const SphereShape& s) const { return {s.center, s.radius}; }
        LocalBounds operator()(const BoxShape& s) const { return {s.center, s.halfExtents.length()}; }
        LocalBounds operator()(const SectorShape& s) const {
            // The sphere covers the whole ring whatever the angles: outer radius 1 and half height
            // 0.1 give about 1.005.
            return {{0, s.centerY, 0}, std::sqrt(s.outerRadius * s.outerRadius + s.halfHeight * s.halfHeight)};
        }
        LocalBounds operator()(const DiscShape& s) const {
            return {{0, s.centerY, 0}, std::sqrt(s.radius * s.radius + s.halfHeight * s.halfHeight)};
        }
    };
    return std::visit(Visitor{}, shape);
}
// Half extents of the shape's local bounding box, about its centre.
Vec3 localHalfExtents(const Shape& shape) {
    struct Visitor {
        Vec3 operator()(const SphereShape& s) const { return {s.radius, s.radius, s.radius}; }
        Vec3 operator()(const BoxShape& s) const { return s.halfExtents; }
        Vec3 operator()(const SectorShape& s) const { return {s.outerRadius, s.halfHeight, s.outerRadius}; }
        Vec3 operator()(const DiscShape& s) const { return {s.radius, s.halfHeight, s.radius}; }
    };
    return std::visit(Visitor{}, shape);
}
}  // namespace

void Collider::worldBounds(Vec3& center, float& radius, float& bottom, float& top) const {
    const Mat4& m = transform().worldMatrix();
    // Most colliders stand still from one frame to the next.
    if (cache_.version == transform().version()) {
        center = cache_.center;
        radius = cache_.radius;
        bottom = cache_.bottom;
        top = cache_.top;
        return;
    }
    LocalBounds local = localBounds(shape);
    center = m.transformPoint(local.center);
    // Columns 0 to 2 hold the scaled local axes, so these are squared scales and one square root
    // of the largest is enough. Scales 1, 2, 1 give 1, 4, 1 and double the radius.
    float sx = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
    float sy = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
    float sz = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
    radius = local.radius * std::sqrt(std::max({sx, sy, sz}));
    Vec3 half = localHalfExtents(shape);
    // Elements 1, 5 and 9 are the world y parts of the local axes. Half extents 0.5, 0.1, 0.5
    // turned 90 degrees about z reach 0.5 instead of 0.1.
    float reach = std::fabs(m.m[1]) * half.x + std::fabs(m.m[5]) * half.y + std::fabs(m.m[9]) * half.z;
    bottom = center.y - reach;
    top = center.y + reach;
    // Only the transform version marks the entry as current, so the shape is expected to stay
    // unchanged once bounds have been taken.
    cache_ = {transform().version(), center, radius, bottom, top};
}

Vec3 Collider::boundsCenter() const { return transform().transformPoint(localBounds(shape).center); }

float Collider::boundsRadius() const {
    const Mat4& m = transform().worldMatrix();
    float sx = Vec3{m.m[0], m.m[1], m.m[2]}.lengthSquared();
    float sy = Vec3{m.m[4], m.m[5], m.m[6]}.lengthSquared();
    float sz = Vec3{m.m[8], m.m[9], m.m[10]}.lengthSquared();
    return localBounds(shape).radius * std::sqrt(std::max({sx, sy, sz}));
}

}  // namespace engine
