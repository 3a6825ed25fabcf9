/*
 * Answers nearest-point and height queries for the four shapes, entirely in the shape's local
 * frame; callers transform points in and results out. Each public function visits the variant with
 * one overload per shape, so a new shape type will not compile until every visitor handles it. A
 * point already inside a shape comes back as its own nearest point, up to rounding, which makes a
 * zero distance mean overlap.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/ExactMath.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Half extents must not be negative, since std::clamp needs its low bound at or below the high
// one.
Vec3 clampBox(const Vec3& center, const Vec3& half, const Vec3& p) {
    return {std::clamp(p.x, center.x - half.x, center.x + half.x),
            std::clamp(p.y, center.y - half.y, center.y + half.y),
            std::clamp(p.z, center.z - half.z, center.z + half.z)};
}

Vec3 closestOnSphere(const SphereShape& s, const Vec3& p) {
    Vec3 d = p - s.center;
    float len = d.length();
    // Also catches a point at the centre, where the division below would be by zero.
    if (len <= s.radius) return p;
    return s.center + d * (s.radius / len);
}

// Angle of (x, z) from +z towards +x, in [0, 360).
float angleOf(float x, float z) {
    // x is passed first so that zero lies on +z: (1, 0) gives 90, and (-1, 0) gives -90, returned
    // as 270.
    float a = exact::atan2(x, z) / kDegToRad;
    return a < 0 ? a + 360.0f : a;
}

// Measures the angle forward from the start edge, so a range may cross 0: for 350 to 370, angle 5
// gives -345, wrapped to 15, within the span of 20. Both edges count as inside. The end must not
// be below the start: 350 to 10 has a negative span and matches nothing.
bool angleWithin(float angle, float from, float to) {
    float span = to - from;
    if (span >= 360.0f) return true;
    float rel = angle - from;
    if (rel < 0 || rel >= 360.0f) rel = std::fmod(rel, 360.0f);
    if (rel < 0) rel += 360.0f;
    return rel <= span;
}

Vec3 closestOnSector(const SectorShape& s, const Vec3& p) {
    float y = std::clamp(p.y, s.centerY - s.halfHeight, s.centerY + s.halfHeight);
    float r = std::sqrt(p.x * p.x + p.z * p.z);
    float angle = angleOf(p.x, p.z);
    // On the axis there is no direction to scale, so r of 0 goes to the end faces instead of
    // dividing by zero.
    if (r > 0 && angleWithin(angle, s.fromDegrees, s.toDegrees)) {
        float cr = std::clamp(r, s.innerRadius, s.outerRadius);
        return {p.x / r * cr, y, p.z / r * cr};
    }
    // Outside the angular range: the nearest point lies on one of the two end faces.
    Vec3 best;
    float bestDist = INFINITY;
    for (float edge : {s.fromDegrees, s.toDegrees}) {
        float dx = exact::sin(edge * kDegToRad), dz = exact::cos(edge * kDegToRad);
        // Projects the point onto the edge's direction; a point behind the axis projects below
        // zero and is held at the inner radius.
        float along = std::clamp(p.x * dx + p.z * dz, s.innerRadius, s.outerRadius);
        Vec3 q{dx * along, y, dz * along};
        float dist = (q - p).lengthSquared();
        if (dist < bestDist) {
            bestDist = dist;
            best = q;
        }
    }
    return best;
}

Vec3 closestOnDisc(const DiscShape& s, const Vec3& p) {
    float y = std::clamp(p.y, s.centerY - s.halfHeight, s.centerY + s.halfHeight);
    float r = std::sqrt(p.x * p.x + p.z * p.z);
    // Covers a point on the axis too, so r is above zero in the division below for any
    // non-negative radius.
    if (r <= s.radius) return {p.x, y, p.z};
    return {p.x / r * s.radius, y, p.z / r * s.radius};
}

}  // namespace

Vec3 closestPoint(const Shape& shape, const Vec3& p) {
    struct Visitor {
        const Vec3& p;
        Vec3 operator()(const SphereShape& s) const { return closestOnSphere(s, p); }
        Vec3 operator()(const BoxShape& s) const { return clampBox(s.center, s.halfExtents, p); }
        Vec3 operator()(const SectorShape& s) const { return closestOnSector(s, p); }
        Vec3 operator()(const DiscShape& s) const { return closestOnDisc(s, p); }
    };
    return std::visit(Visitor{p}, shape);
}

// Sectors and discs are flat slabs, so their radii and angles play no part in the height.
float shapeBottom(const Shape& shape) {
    struct Visitor {
        float operator()(const SphereShape& s) const { return s.center.y - s.radius; }
        float operator()(const BoxShape& s) const { return s.center.y - s.halfExtents.y; }
        float operator()(const SectorShape& s) const { return s.centerY - s.halfHeight; }
        float operator()(const DiscShape& s) const { return s.centerY - s.halfHeight; }
    };
    return std::visit(Visitor{}, shape);
}

float shapeTop(const Shape& shape) {
    struct Visitor {
        float operator()(const SphereShape& s) const { return s.center.y + s.radius; }
        float operator()(const BoxShape& s) const { return s.center.y + s.halfExtents.y; }
        float operator()(const SectorShape& s) const { return s.centerY + s.halfHeight; }
        float operator()(const DiscShape& s) const { return s.centerY + s.halfHeight; }
    };
    return std::visit(Visitor{}, shape);
}

}  // namespace engine
