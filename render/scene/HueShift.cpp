/*
 * Turns a colour as a vector in RGB space about the line r = g = b, then clamps each channel and
 * passes alpha through.
 */
#include "render/scene/HueShift.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Vec3.h"

namespace render {

engine::Color hueShifted(const engine::Color& c, int degrees) {
    using engine::Vec3;
    // Whole turns skip the clamp too, so the colour comes back exactly.
    if (degrees % 360 == 0) return c;
    float a = float(degrees) * std::numbers::pi_v<float> / 180, cosA = std::cos(a), sinA = std::sin(a);
    const float k = 0.57735027f;  // the grey axis, normalised
    Vec3 v{c.r, c.g, c.b}, axis{k, k, k};
    // Rodrigues' rotation: at 120 degrees pure red becomes pure green.
    Vec3 turned = v * cosA + Vec3::cross(axis, v) * sinA + axis * (Vec3::dot(axis, v) * (1 - cosA));
    return {std::clamp(turned.x, 0.0f, 1.0f), std::clamp(turned.y, 0.0f, 1.0f),
            std::clamp(turned.z, 0.0f, 1.0f), c.a};
}

}  // namespace render
