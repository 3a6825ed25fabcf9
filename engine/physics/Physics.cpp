#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

bool isSolid(const Collider& c) { return !c.isTrigger && c.isActive(); }

// A body inside a falling parent moves with it and is not integrated on its own.
bool hasFallingAncestor(const Rigidbody& body) {
    for (GameObject* o = body.gameObject().parent(); o; o = o->parent())
        if (auto* b = o->getComponent<Rigidbody>(); b && b->isFalling()) return true;
    return false;
}

// Middle of a shape's footprint, in its own frame, at the given local height.
Vec3 footprintCenter(const Shape& shape, float y) {
    if (auto* s = std::get_if<SectorShape>(&shape)) {
        float mid = (s->fromDegrees + s->toDegrees) * 0.5f * 3.14159265f / 180.0f;
        float r = (s->innerRadius + s->outerRadius) * 0.5f;
        return {std::sin(mid) * r, y, std::cos(mid) * r};
    }
    if (auto* b = std::get_if<BoxShape>(&shape)) return {b->center.x, y, b->center.z};
    if (auto* sp = std::get_if<SphereShape>(&shape)) return {sp->center.x, y, sp->center.z};
    return {0, y, 0};
}

bool insideFootprint(const Collider& other, const Vec3& world) {
    Vec3 local = other.transform().inverseTransformPoint(world);
    local.y = (shapeBottom(other.shape) + shapeTop(other.shape)) * 0.5f;
    Vec3 q = closestPoint(other.shape, local);
    float dx = q.x - local.x, dz = q.z - local.z;
    return dx * dx + dz * dz < 1e-6f;
}

// The solid colliders that move with a body: on its object and below it, up to another body.
void collectOwnColliders(GameObject& object, const Rigidbody& body, std::vector<Collider*>& out) {
    if (auto* other = object.getComponent<Rigidbody>(); other && other != &body) return;
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && isSolid(*c)) out.push_back(c);
    for (GameObject* child : object.children()) collectOwnColliders(*child, body, out);
}

}  // namespace

void Physics::add(Collider* collider) { colliders_.push_back(collider); }

void Physics::remove(Collider* collider) {
    eraseValue(colliders_, collider);
    for (auto& c : contacts_) c.touching.erase(collider);
}

void Physics::add(Rigidbody* body) { bodies_.push_back(body); }

void Physics::remove(Rigidbody* body) {
    eraseValue(bodies_, body);
    std::erase_if(contacts_, [body](const Contacts& c) { return c.body == body; });
}

bool Physics::touching(const Collider& sphereCollider, const Collider& other) {
    const auto* sphere = std::get_if<SphereShape>(&sphereCollider.shape);
    if (!sphere) return false;
    Vec3 center = sphereCollider.transform().transformPoint(sphere->center);
    float radius = sphereCollider.boundsRadius();
    float reach = radius + other.boundsRadius();
    if ((other.boundsCenter() - center).lengthSquared() > reach * reach) return false;
    Vec3 local = other.transform().inverseTransformPoint(center);
    Vec3 nearest = other.transform().transformPoint(closestPoint(other.shape, local));
    return (nearest - center).lengthSquared() <= radius * radius;
}

void Physics::step(World& /*world*/, float frameTime) {
    // Copies: contact handlers may add or remove bodies and colliders.
    std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* body : bodies)
        if (body->isActive() && body->isFalling() && !hasFallingAncestor(*body)) fall(*body, frameTime);

    events_.clear();
    for (Rigidbody* body : bodies)
        if (body->isActive() && body->reportsContacts) reportContacts(*body, events_);
    auto events = events_;
    for (auto& [target, collision] : events) {
        for (const auto& component : target->components()) {
            if (!component->isActive() || collision.gameObject->isRemoved()) break;
            component->onCollisionEnter(collision);
        }
    }
}

void Physics::fall(Rigidbody& body, float frameTime) {
    body.velocity.y -= kGravity * frameTime;
    float dy = body.velocity.y * frameTime;
    GameObject& object = body.gameObject();
    std::vector<Collider*> own;
    collectOwnColliders(object, body, own);
    for (Collider* mine : own) {
        float bottomLocal = shapeBottom(mine->shape);
        Vec3 probe = mine->transform().transformPoint(footprintCenter(mine->shape, bottomLocal));
        for (Collider* other : colliders_) {
            if (!isSolid(*other) || other->gameObject().isDescendantOf(&object)) continue;
            Vec3 bc = other->boundsCenter();
            float br = other->boundsRadius();
            if (bc.y - br > probe.y + 1e-3f || bc.y + br < probe.y + dy) continue;
            if (Rigidbody* ob = other->attachedBody(); ob && ob->isFalling()) continue;
            if (!insideFootprint(*other, probe)) continue;
            float top = other->transform().transformPoint(footprintCenter(other->shape, shapeTop(other->shape))).y;
            if (probe.y >= top - 1e-4f && probe.y + dy < top) {
                dy = top - probe.y;
                body.velocity.y = 0;
            }
        }
    }
    Vec3 p = object.transform.position();
    p.y += dy;
    object.transform.setPosition(p);
}

Physics::Contacts& Physics::contactsOf(Rigidbody* body) {
    for (auto& c : contacts_)
        if (c.body == body) return c;
    contacts_.push_back({body, {}});
    return contacts_.back();
}

void Physics::reportContacts(Rigidbody& body, std::vector<std::pair<GameObject*, Collision>>& events) {
    GameObject& object = body.gameObject();
    Contacts& record = contactsOf(&body);
    std::unordered_set<const Collider*> now;
    std::vector<Collider*> own;
    collectOwnColliders(object, body, own);
    for (Collider* mine : own) {
        if (!std::holds_alternative<SphereShape>(mine->shape)) continue;
        for (Collider* other : colliders_) {
            if (other == mine || !isSolid(*other) || other->gameObject().isDescendantOf(&object)) continue;
            if (!touching(*mine, *other)) continue;
            now.insert(other);
            if (!record.touching.contains(other)) events.push_back({&object, {other, &other->gameObject()}});
        }
    }
    record.touching = std::move(now);
}

}  // namespace engine
