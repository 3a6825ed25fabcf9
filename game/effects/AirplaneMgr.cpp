/*
 * Runs an endless sequence of a launch and a random wait; a missing template skips the launch but
 * not the loop.
 */
#include "game/effects/AirplaneMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/util/Random.h"

void AirplaneMgr::start() {
    startSequence()
        .then([this] { launch(); })
        .wait([] { return engine::Random::shared().range(10.0f, 15.0f); })
        .loop();
}

void AirplaneMgr::launch() {
    if (!airplaneTemplate) return;
    // The clone becomes a child, so its local positions are measured from this object.
    engine::GameObject* plane = world().instantiate(*airplaneTemplate, &gameObject());
    plane->setActive(true);
}
