/*
 * Turns the latest animator trigger and its age in seconds into a scale and alpha, starting from
 * the rest pose and changing only what that trigger's curve covers.
 */
#include "render/effects/AnimationPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Animator.h"

namespace render {

AnimationPose AnimationPose::of(const engine::Animator& animator, double now) {
    if (animator.triggers.empty() || animator.lastTriggerTime < 0) return {};
    float age = float(now - animator.lastTriggerTime);
    const std::string& trigger = animator.triggers.back();
    if (trigger == "ballhit") return ballHit(age);
    if (trigger == "play") return scorePop(age);
    return {};
}

AnimationPose AnimationPose::ballHit(float age) {
    AnimationPose pose;
    if (age < 0 || age >= kSquashSeconds) return pose;
    // Half a sine wave, so it starts and ends at rest: at age 0.11 e is 1 and the scale is {1.18,
    // 0.7, 1.18}.
    float e = std::sin(std::numbers::pi_v<float> * age / kSquashSeconds);
    pose.scale = {1 + 0.18f * e, 1 - 0.3f * e, 1 + 0.18f * e};
    return pose;
}

AnimationPose AnimationPose::scorePop(float age) {
    AnimationPose pose;
    if (age < 0) return pose;
    if (age < kPopSeconds) {
        float s = 1 + 0.6f * (1 - age / kPopSeconds);
        pose.scale = {s, s, 1};
    }
    // At age 0.85 alpha is 0.5; the clamp holds it at 0 once the fade is over.
    if (age > kFadeStart) pose.alpha = std::clamp(1 - (age - kFadeStart) / kFadeSeconds, 0.0f, 1.0f);
    return pose;
}

}  // namespace render
