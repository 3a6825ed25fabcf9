#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

class CBall;

// The 3-2-1 shown while the ball waits to play. It reads the ball's own wait, so a pause that
// holds the ball holds the countdown too; it goes when the wait is over or the ball is put away.
class PlayDelayCountdown : public engine::Behaviour<PlayDelayCountdown> {
public:
    engine::Ref<CBall> ball;
    engine::Ref<engine::Animator> animator;
    float length = 3;  // seconds the countdown shows, the ball's full wait

    void update() override;
    void remapReferences(const engine::CloneMap& map) override { map.remap(animator); }
};
