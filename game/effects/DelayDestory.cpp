/*
 * Leaves the wait and the removal to a sequence, so no per-frame code is needed.
 */
#include "game/effects/DelayDestory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

void DelayDestory::start() {
    startSequence().wait(delayTIme).then([this] { world().destroy(&gameObject()); });
}
