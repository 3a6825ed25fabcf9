#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::awake() { world().physics().add(this); }
void Collider::onDestroy() { world().physics().remove(this); }

Rigidbody* Collider::attachedBody() const {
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
            return {{0, s.centerY, 0}, std::sqrt(s.outerRadius * s.outerRadius + s.halfHeight * s.halfHeight)};
        }
        LocalBounds operator()(const DiscShape& s) const {
            return {{0, s.centerY, 0}, std::sqrt(s.radius * s.radius + s.halfHeight * s.halfHeight)};
        }
    };
    return std::visit(Visitor{}, shape);
}
}  // namespace

Vec3 Collider::boundsCenter() const { return transform().transformPoint(localBounds(shape).center); }

float Collider::boundsRadius() const {
    const Mat4& m = transform().worldMatrix();
    float sx = Vec3{m.m[0], m.m[1], m.m[2]}.length();
    float sy = Vec3{m.m[4], m.m[5], m.m[6]}.length();
    float sz = Vec3{m.m[8], m.m[9], m.m[10]}.length();
    return localBounds(shape).radius * std::max({sx, sy, sz});
}

}  // namespace engine
