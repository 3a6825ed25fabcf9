/*
 * Turns the object by rotate scaled with the world's delta time, so speed doesn't depend on frame
 * rate.
 */
#include "game/tower/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void Rotate::update() { transform().rotate(rotate * world().deltaTime()); }
