/*
 * Passes the tick on to the subclass's rotateTick, unless GameState::finished is set.
 */
#include "game/tower/RotateCtl.h"

#include "game/flow/GameState.h"

void RotateCtl::tick(float deltaTime, engine::Transform& transform) {
    if (!GameState::finished) rotateTick(deltaTime, transform);
}
