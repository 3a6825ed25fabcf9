#pragma once
#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion. Euler angles are degrees applied z, then x, then y (y outermost), so a
// rotation with only a y component is a plain turn about the vertical axis.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, const Vec3& axis);
    static Quat fromEuler(const Vec3& degrees);
    Vec3 toEuler() const;  // each angle in [0, 360)

    Quat operator*(const Quat& o) const;
    Vec3 rotate(const Vec3& v) const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const;
};

// Wraps an angle in degrees into [0, 360).
float normalizeDegrees(float degrees);

}  // namespace engine
