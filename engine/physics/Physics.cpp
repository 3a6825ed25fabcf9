/*
 * Moves released bodies down onto solid shapes, then tells contact-reporting bodies which solid
 * colliders they newly touch. A step has three stages in fixed order: falls, contact detection,
 * delivery to handlers. The first two share solids_, a list of world bounds gathered when a body
 * first needs it in that step, and finish with it before any handler runs. What each body touched
 * is kept in contacts_ between steps, so a lasting touch is reported once.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/ExactMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Unordered removal: whole towers go at once, so it must not be linear per element.
template <class T>
void swapRemove(std::vector<T*>& list, T* value) {
    // The stored index makes lookup constant time. An index of SIZE_MAX or one naming another
    // entry means the value is not listed, and the call does nothing.
    size_t i = value->physicsIndex;
    if (i >= list.size() || list[i] != value) return;
    list[i] = list.back();
    list[i]->physicsIndex = i;
    list.pop_back();
    // Must come last: when the value is itself the final entry, the line that re-indexes the moved
    // entry has just written i into it.
    value->physicsIndex = SIZE_MAX;
}

bool isSolid(const Collider& c) { return !c.isTrigger && c.isActive(); }

// A body inside a falling parent moves with it and is not integrated on its own.
bool hasFallingAncestor(const Rigidbody& body) {
    // Starts at the parent, so the body's own falling state does not count.
    for (const Rigidbody* b = body.parentBody(); b; b = b->parentBody())
        if (b->isFalling()) return true;
    return false;
}

// Middle of a shape's footprint, in its own frame, at the given local height.
Vec3 footprintCenter(const Shape& shape, float y) {
    if (auto* s = std::get_if<SectorShape>(&shape)) {
        // A sector's middle lies between its angles and radii, not on the axis: 0 to 30 degrees
        // with radii 0 to 1 gives 15 degrees at radius 0.5, about (0.13, y, 0.48).
        float mid = (s->fromDegrees + s->toDegrees) * 0.5f * 3.14159265f / 180.0f;
        float r = (s->innerRadius + s->outerRadius) * 0.5f;
        return {exact::sin(mid) * r, y, exact::cos(mid) * r};
    }
    if (auto* b = std::get_if<BoxShape>(&shape)) return {b->center.x, y, b->center.z};
    if (auto* sp = std::get_if<SphereShape>(&shape)) return {sp->center.x, y, sp->center.z};
    return {0, y, 0};
}

bool insideFootprint(const Collider& other, const Vec3& world) {
    Vec3 local = other.transform().inverseTransformPoint(world);
    // Height is taken out of the question by testing at mid-height, where a sphere is widest; only
    // x and z are compared below. The limit is a squared distance, so 1e-6 allows 0.001 local
    // units.
    local.y = (shapeBottom(other.shape) + shapeTop(other.shape)) * 0.5f;
    Vec3 q = closestPoint(other.shape, local);
    float dx = q.x - local.x, dz = q.z - local.z;
    return dx * dx + dz * dz < 1e-6f;
}

}  // namespace

void Physics::add(Collider* collider) {
    // The index is taken before the push, so it equals the collider's place in the list, which
    // swapRemove relies on.
    collider->physicsIndex = colliders_.size();
    colliders_.push_back(collider);
}

void Physics::remove(Collider* collider) {
    swapRemove(colliders_, collider);
    // Contact records hold bare pointers, so a removed collider must leave them too, or a new one
    // at the same address would pass for already touched.
    for (auto& c : contacts_) std::erase(c.touching, collider);
}

void Physics::add(Rigidbody* body) {
    body->physicsIndex = bodies_.size();
    bodies_.push_back(body);
}

void Physics::remove(Rigidbody* body) {
    swapRemove(bodies_, body);
    std::erase_if(contacts_, [body](const Contacts& c) { return c.body == body; });
}

namespace {
// The exact test, once the bounds have said the two may meet.
bool sphereMeets(const Vec3& center, float radius, const Collider& other) {
    // The nearest point is found in the shape's frame but measured in world space, where the
    // radius applies. A centre inside the shape is its own nearest point, giving distance 0 and a
    // hit.
    Vec3 local = other.transform().inverseTransformPoint(center);
    Vec3 nearest = other.transform().transformPoint(closestPoint(other.shape, local));
    return (nearest - center).lengthSquared() <= radius * radius;
}
}  // namespace

bool Physics::touching(const Collider& sphereCollider, const Collider& other) {
    // The first collider must be the sphere; any other shape there gives false. Triggers and
    // inactive colliders are not filtered out here.
    if (!std::holds_alternative<SphereShape>(sphereCollider.shape)) return false;
    Vec3 center = sphereCollider.boundsCenter();
    float radius = sphereCollider.boundsRadius();
    float reach = radius + other.boundsRadius();
    if ((other.boundsCenter() - center).lengthSquared() > reach * reach) return false;
    return sphereMeets(center, radius, other);
}

void Physics::gatherSolids() {
    solids_.clear();
    for (Collider* c : colliders_) {
        if (!isSolid(*c)) continue;
        Rigidbody* body = c->attachedBody();
        // A collider without a body counts as not falling. Colliders of the falling body itself
        // are flagged as well, which keeps it from landing on itself.
        Bounds b{c, {}, 0, 0, 0, body && body->isFalling()};
        c->worldBounds(b.center, b.radius, b.bottom, b.top);
        solids_.push_back(b);
    }
}

void Physics::refreshFallen() {
    for (Bounds& b : solids_)
        if (b.falling) b.collider->worldBounds(b.center, b.radius, b.bottom, b.top);
}

void Physics::step(World& /*world*/, float frameTime) {
    // Copies: contact handlers may add or remove bodies and colliders.
    bodiesNow_ = bodies_;
    bool gathered = false;
    bool anyFell = false;
    for (Rigidbody* body : bodiesNow_) {
        // A child of a falling body is already carried by its parent's transform; integrating it
        // too would move it twice.
        if (!body->isActive() || !body->isFalling() || hasFallingAncestor(*body)) continue;
        if (!gathered) gatherSolids();
        gathered = anyFell = true;
        fall(*body, frameTime);
    }
    // The bounds were taken before the falls, so the contact pass would otherwise test fallen
    // colliders at their old places. During the falls this does no harm, since falling solids are
    // skipped as support.
    if (anyFell) refreshFallen();

    events_.clear();
    for (Rigidbody* body : bodiesNow_) {
        if (!body->isActive() || !body->reportsContacts) continue;
        if (!gathered) gatherSolids();
        gathered = true;
        reportContacts(*body, events_);
    }
    delivering_ = events_;
    for (auto& [target, collision] : delivering_) {
        for (const auto& component : target->components()) {
            // Checked before each component because a handler may remove the touched object; the
            // remaining components, and later events about that object, are then skipped.
            if (!component->isActive() || collision.gameObject->isRemoved()) break;
            component->onCollisionEnter(collision);
        }
    }
}

void Physics::fall(Rigidbody& body, float frameTime) {
    // Velocity changes before the move: from rest with a frame of 0.02 s it becomes -0.1962, and
    // dy is -0.003924.
    body.velocity.y -= kGravity * frameTime;
    float dy = body.velocity.y * frameTime;
    GameObject& object = body.gameObject();
    for (Collider* mine : body.colliders) {
        if (!isSolid(*mine)) continue;
        float bottomLocal = shapeBottom(mine->shape);
        Vec3 probe = mine->transform().transformPoint(footprintCenter(mine->shape, bottomLocal));
        for (const Bounds& other : solids_) {
            // Cheap rejection by height: skips solids wholly above the probe or below the point
            // this fall would reach.
            if (other.falling || other.bottom > probe.y + 1e-3f || other.top < probe.y + dy) continue;
            if (!insideFootprint(*other.collider, probe)) continue;
            const Collider& o = *other.collider;
            float top = o.transform().transformPoint(footprintCenter(o.shape, shapeTop(o.shape))).y;
            // Each landing shortens dy, so the highest surface crossed wins in any order. From 1.0
            // with dy -0.3, a top at 0.8 gives -0.2, a later one at 0.9 gives -0.1, and one at
            // 0.75 no longer matters. The 1e-4 margin still holds a resting body that rounding
            // left slightly under the top.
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
    // May reallocate contacts_, so a reference returned earlier must not be used after a call for
    // another body.
    contacts_.push_back({body, {}});
    return contacts_.back();
}

void Physics::reportContacts(Rigidbody& body, std::vector<std::pair<GameObject*, Collision>>& events) {
    GameObject& object = body.gameObject();
    Contacts& record = contactsOf(&body);
    std::vector<const Collider*>& now = touchingNow_;
    now.clear();
    for (Collider* mine : body.colliders) {
        if (!isSolid(*mine) || !std::holds_alternative<SphereShape>(mine->shape)) continue;
        Vec3 center = mine->boundsCenter();
        float radius = mine->boundsRadius();
        for (const Bounds& other : solids_) {
            if (other.bottom > center.y + radius || other.top < center.y - radius) continue;
            float reach = radius + other.radius;
            if ((other.center - center).lengthSquared() > reach * reach) continue;
            if (other.collider == mine || other.collider->attachedBody() == &body) continue;
            if (!sphereMeets(center, radius, *other.collider)) continue;
            // Recorded whether new or not; only colliders absent from the last record raise an
            // event. With A and B before and B and C now, C alone is reported, and A would be
            // reported again on its return.
            now.push_back(other.collider);
            if (std::find(record.touching.begin(), record.touching.end(), other.collider) == record.touching.end())
                events.push_back({&object, {other.collider, &other.collider->gameObject()}});
        }
    }
    record.touching.assign(now.begin(), now.end());
}

}  // namespace engine
