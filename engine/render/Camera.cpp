/*
 * Builds view and projection matrices and converts points between world and screen. The projection
 * and viewHeight both widen through heightScale, so screenToWorldPoint, which uses viewHeight,
 * undoes what worldToScreenPoint does through the matrices. A change to the scaling must reach
 * both paths.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/math/ExactMath.h"
#include "engine/ui/UiInput.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Quat r = t.rotation();
    Vec3 eye = t.position();
    return Mat4::lookAt(eye, eye + r.rotate({0, 0, -1}), r.rotate({0, 1, 0}));
}

float Camera::heightScale(float aspect) {
    constexpr float kPictureAspect = UiInput::kReferenceWidth / UiInput::kReferenceHeight;
    // At the 9:16 reference, 0.5625, an aspect of 0.45 gives 1.25. Wider screens and a
    // non-positive aspect give 1.
    return aspect > 0 && aspect < kPictureAspect ? kPictureAspect / aspect : 1.0f;
}

float Camera::viewHeight(float distance, float aspect) const {
    if (orthographic) return 2 * orthographicSize * heightScale(aspect);
    // Dividing by 360 rather than 180 turns the full angle in degrees into half of it in radians.
    return 2 * distance * exact::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f) * heightScale(aspect);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float scale = heightScale(aspect);
    if (orthographic) {
        const float half = orthographicSize * scale;
        return Mat4::orthographic(-half * aspect, half * aspect, -half, half, nearClip, farClip);
    }
    if (scale == 1.0f) return Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
    // The tangent is scaled, not the angle, because height grows with the tangent: 60 degrees at
    // 1.25 becomes about 71.6, not 75.
    const float halfAngle = exact::atan(exact::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f) * scale);
    return Mat4::perspective(halfAngle * 360.0f / std::numbers::pi_v<float>, aspect, nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, int w, int h) const {
    Vec3 view = viewMatrix().transformPoint(world);
    Vec3 ndc = projectionMatrix(float(w) / float(h)).project(view);
    // View space looks down -z, so the sign is flipped to make distance in front positive.
    return {(ndc.x + 1) * 0.5f * float(w), (ndc.y + 1) * 0.5f * float(h), -view.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen, int w, int h) const {
    float aspect = float(w) / float(h);
    float nx = screen.x / float(w) * 2 - 1;
    float ny = screen.y / float(h) * 2 - 1;
    // Screen z must be the distance in front; under perspective it also sets how far x and y
    // spread.
    const float halfH = viewHeight(screen.z, aspect) * 0.5f;
    const Vec3 view{nx * halfH * aspect, ny * halfH, -screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation().rotate(view);
}

Mat4 Camera::canvasMatrix() const {
    // With orthographicSize 5 and a height of 1280 units, one unit is 0.0078125 in the camera's
    // frame.
    float unit = 2 * orthographicSize / UiInput::kReferenceHeight;
    return transform().worldMatrix() * Mat4::trs({0, 0, -1}, Quat::identity(), {unit, unit, unit});
}

}  // namespace engine
