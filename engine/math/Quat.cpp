/*
 * Converts between degrees and unit quaternions, and combines and applies them. Euler angles turn
 * about z first, then x, then y; fromEuler and toEuler both rest on that order, so it can only
 * change in both together.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/ExactMath.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

float normalizeDegrees(float degrees) {
    if (degrees >= 0.0f && degrees < 360.0f) return degrees;
    // fmod keeps the sign: -450 gives -90, which the next line makes 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a tiny negative number rounds up to exactly 360
    if (d >= 360.0f) d = 0.0f;
    return d;
}

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = exact::sin(half);
    return {exact::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::fromEuler(const Vec3& degrees) {
    Quat qx = angleAxis(degrees.x, {1, 0, 0});
    Quat qy = angleAxis(degrees.y, {0, 1, 0});
    Quat qz = angleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 Quat::toEuler() const {
    // Inverse of R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Within about 0.26 degrees of +-90, y and z turn about the same axis, so the whole turn
        // goes to y.
        ex = std::copysign(90.0f, sinX);
        ey = exact::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = exact::asin(sinX) * kRadToDeg;
        // Both arguments carry the cosine of ex, which is positive here and cancels out.
        ey = exact::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = exact::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {normalizeDegrees(ex), normalizeDegrees(ey), normalizeDegrees(ez)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(const Vec3& v) const {
    Vec3 u{x, y, z};
    // Short form of q * v * conjugate(q), valid for unit length only.
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float n = std::sqrt(w * w + x * x + y * y + z * z);
    if (n <= 0) return {};
    return {w / n, x / n, y / n, z / n};
}

}  // namespace engine
