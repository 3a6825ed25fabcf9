#pragma once
#include <cstdint>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

// Local position, Euler angles (degrees) and scale, with the world matrix computed on demand and
// cached until this transform or a parent changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Copies local values only; the hierarchy belongs to the object.
    void copyLocalFrom(const Transform& other);

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    // Each angle reads back in [0, 360).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Quat localRotation() const { return localRotation_; }

    // Turns by the given Euler angles about the transform's own axes.
    void rotate(const Vec3& eulerDelta);

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    void setEulerAngles(const Vec3& worldDegrees) { setRotation(Quat::fromEuler(worldDegrees)); }

    const Mat4& worldMatrix() const;
    Vec3 inverseTransformPoint(const Vec3& world) const { return worldMatrix().inverseTransformPoint(world); }
    Vec3 transformPoint(const Vec3& local) const { return worldMatrix().transformPoint(local); }

    // Changes each time the world matrix is recomputed, so caches of world values can tell.
    uint32_t version() const { return version_; }

    void markDirty();
    // After a change of parent: the cached world values are stale whatever the flag says.
    void invalidate() {
        dirty_ = false;
        markDirty();
    }

private:
    const Transform* parentTransform() const;
    void refresh() const;

    GameObject* owner_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Quat localRotation_;  // follows localEuler_, so refreshing needs no trigonometry
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable Quat worldRotation_;
    mutable bool dirty_ = true;
    mutable uint32_t version_ = 0;
};

}  // namespace engine
