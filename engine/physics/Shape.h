#pragma once
#include <variant>

#include "engine/math/Vec3.h"

namespace engine {

// Analytic shapes in their object's local frame.
struct SphereShape {
    Vec3 center;
    float radius = 0.5f;
};
struct BoxShape {
    Vec3 center;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};
// An annular slab about the local y axis; angles in degrees from +z towards +x.
struct SectorShape {
    float innerRadius = 0.0f;
    float outerRadius = 1.0f;
    float centerY = 0.0f;
    float halfHeight = 0.1f;
    float fromDegrees = 0.0f;
    float toDegrees = 30.0f;
};
// A flat cylinder about the local y axis.
struct DiscShape {
    float radius = 1.0f;
    float centerY = 0.0f;
    float halfHeight = 0.1f;
};

using Shape = std::variant<SphereShape, BoxShape, SectorShape, DiscShape>;

// The point of the shape nearest to p, all in the shape's frame.
Vec3 closestPoint(const Shape& shape, const Vec3& p);
// Lowest and highest local y of the shape.
float shapeBottom(const Shape& shape);
float shapeTop(const Shape& shape);

}  // namespace engine
