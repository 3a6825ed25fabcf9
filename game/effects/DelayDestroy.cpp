/*
 * Lets a sequence begun in start count the delay and then destroy the object.
 */
#include "game/effects/DelayDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

void DelayDestroy::start() {
    startSequence().wait(delay).then([this] { world().destroy(&gameObject()); });
}
