#pragma once
#include "engine/math/Vec3.h"

namespace engine {
class Animator;
}

namespace render {

// What the renderer plays for the animator triggers the game fires: "ballhit" squashes the ball
// for a moment, "play" pops a floating score text in and fades it out.
struct AnimationPose {
    static constexpr float kSquashSeconds = 0.22f;
    static constexpr float kPopSeconds = 0.18f;
    static constexpr float kFadeStart = 0.7f;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Vec3 scale{1, 1, 1};
    float alpha = 1;

    bool still() const { return scale == engine::Vec3{1, 1, 1} && alpha == 1; }

    // The pose at `now` (world time) of the animator's last trigger; rest pose for triggers
    // that have nothing to play.
    static AnimationPose of(const engine::Animator& animator, double now);
    static AnimationPose ballHit(float age);
    static AnimationPose scorePop(float age);
};

}  // namespace render
