/*
 * Keeps the local placement as the source and derives the world matrix and rotation from it,
 * through the parent chain, when they are asked for. Setters change local values and mark this
 * transform and its descendants dirty; refresh recomputes after bringing the parent up to date.
 * World setters first convert into the parent's space, then store local values.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

void Transform::copyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localEuler_ = other.localEuler_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}

Vec3 Transform::localEulerAngles() const {
    return {normalizeDegrees(localEuler_.x), normalizeDegrees(localEuler_.y), normalizeDegrees(localEuler_.z)};
}

void Transform::setLocalEulerAngles(const Vec3& degrees) {
    localEuler_ = degrees;
    localRotation_ = Quat::fromEuler(degrees);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

void Transform::rotate(const Vec3& eulerDelta) {
    if (eulerDelta.x == 0 && eulerDelta.y == 0 && eulerDelta.z == 0) return;
    // A turn about y alone stays exact: the pieces and the tower only ever turn that way.
    bool onlyY = localEuler_.x == 0 && localEuler_.z == 0 && eulerDelta.x == 0 && eulerDelta.z == 0;
    if (onlyY) {
        // 350 plus 20 is stored as 10. The rotation is rebuilt from the stored angle, not
        // multiplied onto the previous one, so rounding errors do not pile up in the quaternion.
        localEuler_.y = normalizeDegrees(localEuler_.y + eulerDelta.y);
        localRotation_ = Quat::angleAxis(localEuler_.y, {0, 1, 0});
    } else {
        localRotation_ = (localRotation_ * Quat::fromEuler(eulerDelta)).normalized();
        localEuler_ = localRotation_.toEuler();
    }
    markDirty();
}

const Transform* Transform::parentTransform() const {
    GameObject* parent = owner_->parent();
    return parent ? &parent->transform : nullptr;
}

Vec3 Transform::position() const { return worldMatrix().translation(); }

void Transform::setPosition(const Vec3& world) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    const Transform* parent = parentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part.
    Quat local = parent ? parent->rotation().inverse() * world : world;
    localRotation_ = local.normalized();
    localEuler_ = localRotation_.toEuler();
    markDirty();
}

const Mat4& Transform::worldMatrix() const {
    refresh();
    return world_;
}

void Transform::refresh() const {
    if (!dirty_) return;
    const Quat& localRot = localRotation_;
    Mat4 local = Mat4::trs(localPosition_, localRot, localScale_);
    // Asking the parent refreshes it too, so a clean transform has clean ancestors; the early
    // return in markDirty relies on that.
    if (const Transform* parent = parentTransform()) {
        world_ = parent->worldMatrix() * local;
        worldRotation_ = parent->rotation() * localRot;
    } else {
        world_ = local;
        worldRotation_ = localRot;
    }
    dirty_ = false;
    // The version rises here and not in markDirty, so a cache must ask for a world value before it
    // compares versions.
    ++version_;
}

void Transform::markDirty() {
    // A dirty transform always has dirty descendants, so the walk can stop here.
    if (dirty_) return;
    dirty_ = true;
    for (GameObject* child : owner_->children()) child->transform.markDirty();
}

}  // namespace engine
