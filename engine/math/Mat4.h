#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Column-major 4x4 matrix, as OpenGL reads it: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 transformVector(const Vec3& v) const;
    // Point transform with the perspective divide.
    Vec3 project(const Vec3& p) const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    // Inverse of a translation-rotation-scale matrix (no shear), cheap and exact for those.
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Mat4 inverse() const;  // general inverse
};

}  // namespace engine
