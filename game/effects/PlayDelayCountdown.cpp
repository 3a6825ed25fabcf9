/*
 * Sets the animator's time from the ball's remaining wait instead of keeping a clock.
 */
#include "game/effects/PlayDelayCountdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/tower/CBall.h"

void PlayDelayCountdown::update() {
    CBall* waiting = ball.get();
    if (!waiting || !waiting->isActive() || waiting->delayPlayTime <= 0) {
        world().destroy(&gameObject());
        return;
    }
    // With length 3, a wait of 1 shows time 2; a wait longer than length holds at 0.
    if (auto* a = animator.get()) a->stateTime = std::max(0.0f, length - waiting->delayPlayTime);
}
