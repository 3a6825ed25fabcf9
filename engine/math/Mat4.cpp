/*
 * Builds the column-major matrices that place objects and set up cameras, and applies them to
 * points, directions and each other. Vectors are columns, so in a product the right-hand matrix
 * acts first: projection * view * model takes a model's point to clip space. Camera space looks
 * down -z, which lookAt and both projections agree on, and depth lands in -1 to 1. A matrix is
 * undone either by a short route for placements without shear or by a full cofactor expansion,
 * which also handles projections.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <numbers>

#include "engine/math/ExactMath.h"

namespace engine {

// Scale acts first, then rotation, then translation: each of the first three columns is a rotated
// axis times its scale. r must have unit length, or the columns are no pure rotation. A quarter
// turn about z has w = z = 0.7071, so zz = wz = 0.5 and cx is (0, 1, 0) * s.x.
Mat4 Mat4::trs(const Vec3& t, const Quat& r, const Vec3& s) {
    const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    Vec3 cx = Vec3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * s.x;
    Vec3 cy = Vec3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * s.y;
    Vec3 cz = Vec3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * s.z;
    Mat4 out;
    out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
    out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
    out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
    out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
    return out;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    // Dividing by 360 rather than 180 gives the radians of half the angle: 90 degrees become pi/4,
    // so f = 1.
    float f = 1.0f / exact::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
    Mat4 out;
    // The identity's 1 in m[15] has to go as well, or w would come out as 1 - z instead of -z.
    for (float& v : out.m) v = 0;
    out.m[0] = f / aspect;
    out.m[5] = f;
    // Together with m[14] this takes z = -nearZ to -1 and z = -farZ to 1, once divided by w = -z.
    out.m[10] = (farZ + nearZ) / (nearZ - farZ);
    out.m[11] = -1;
    out.m[14] = 2 * farZ * nearZ / (nearZ - farZ);
    return out;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    // Keeps the identity's last row, so w stays 1. With left 0 and right 540, m[0] is 2/540 and
    // m[12] is -1, which takes x = 540 to 1.
    Mat4 out;
    out.m[0] = 2 / (right - left);
    out.m[5] = 2 / (top - bottom);
    out.m[10] = -2 / (farZ - nearZ);
    out.m[12] = -(right + left) / (right - left);
    out.m[13] = -(top + bottom) / (top - bottom);
    out.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return out;
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    Vec3 f = (target - eye).normalized();
    // up may lean towards f but must not be parallel to it, as the cross product is then zero and
    // gives no sideways axis.
    Vec3 s = Vec3::cross(f, up).normalized();
    Vec3 u = Vec3::cross(s, f);
    Mat4 out;
    out.m[0] = s.x; out.m[4] = s.y; out.m[8] = s.z;
    out.m[1] = u.x; out.m[5] = u.y; out.m[9] = u.z;
    out.m[2] = -f.x; out.m[6] = -f.y; out.m[10] = -f.z;
    // The axes fill the rows, which inverts the rotation; the translation is therefore -eye
    // measured along those axes, and eye itself lands on the origin.
    out.m[12] = -Vec3::dot(s, eye);
    out.m[13] = -Vec3::dot(u, eye);
    out.m[14] = Vec3::dot(f, eye);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out.m[c * 4 + r] = m[0 * 4 + r] * o.m[c * 4 + 0] + m[1 * 4 + r] * o.m[c * 4 + 1] +
                               m[2 * 4 + r] * o.m[c * 4 + 2] + m[3 * 4 + r] * o.m[c * 4 + 3];
        }
    }
    return out;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformVector(const Vec3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec3 Mat4::project(const Vec3& p) const {
    Vec3 q = transformPoint(p);
    // transformPoint leaves out the last row, so w is worked out here; where it is 0 the point
    // comes back undivided.
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return w != 0 ? q / w : q;
}

Vec3 Mat4::inverseTransformPoint(const Vec3& p) const {
    Vec3 d = p - translation();
    Vec3 cx{m[0], m[1], m[2]}, cy{m[4], m[5], m[6]}, cz{m[8], m[9], m[10]};
    auto axis = [&](const Vec3& c) {
        float l2 = c.lengthSquared();
        // A column is axis * scale, so its dot product carries the scale once and l2 twice: with
        // scale 2 and an offset of 6 along the axis, 12 / 4 = 3. An axis scaled to 0 yields 0.
        return l2 > 0 ? Vec3::dot(c, d) / l2 : 0.0f;
    };
    return {axis(cx), axis(cy), axis(cz)};
}

Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    // Cofactors are stored already transposed, so inv needs only the division by the determinant.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A matrix with no inverse gives the identity, so callers cannot tell it from a real result.
    if (det == 0) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

}  // namespace engine
