/*
 * Measures in world time how long the timed removal components let their object live. Each case
 * builds its own world, attaches one component either before loading ends or in a running world,
 * and steps frames until the object is gone. A second object with PEDestoryTimed stands by and
 * must survive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/effects/DelayDestory.h"
#include "game/effects/DelayDestroy.h"
#include "game/effects/PEDestoryTimed.h"

namespace {

// Seconds of world time from now until the object is removed, frame by frame.
double secondsUntilRemoved(engine::World& world, engine::GameObject* object, double limit) {
    // The Ref turns false once the object is removed, so the raw pointer is not used again. The
    // limit ends the wait if nothing removes it.
    engine::Ref<engine::GameObject> ref(object);
    double from = world.time();
    while (ref && world.time() - from < limit) world.step(1 / 60.f);
    return world.time() - from;
}

TEST(DelayDestroyTest, TimedRemovalCountsFromFirstEnabled) {
    struct Case {
        std::string what;
        bool atRunTime;
        std::function<void(engine::GameObject*)> attach;
        double delay;
    };
    const Case cases[] = {
        {"DelayDestory added at run time", true,
         [](engine::GameObject* o) { o->addComponent<DelayDestory>(); }, 3.0},
        {"DelayDestroy on a content object", false,
         [](engine::GameObject* o) { o->addComponent<DelayDestroy>(); }, 2.0},
        {"DelayDestory with its delay set", false,
         [](engine::GameObject* o) { o->addComponent<DelayDestory>()->delayTIme = 0.5f; }, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::GameObject* marked = world.createObject("marked");
        marked->addComponent<PEDestoryTimed>();
        engine::GameObject* effect = world.createObject("effect");
        if (c.atRunTime) {
            world.finishLoading();
            // Half a second passes before the component is added. A delay counted from the world's
            // start would remove the object after 2.5 seconds instead of 3.0 and fail the lower
            // bound.
            for (int i = 0; i < 30; ++i) world.step(1 / 60.f);
        }
        c.attach(effect);
        if (!c.atRunTime) world.finishLoading();

        double removedAfter = secondsUntilRemoved(world, effect, 10);
        // The 1e-6 absorbs rounding in the summed frame times.
        EXPECT_GE(removedAfter, c.delay - 1e-6);
        // Added between frames, it starts with the next frame.
        EXPECT_LE(removedAfter, c.delay + (c.atRunTime ? 1 / 60.0 : 0) + 1e-6);
        EXPECT_FALSE(marked->isRemoved()) << "PEDestoryTimed removes nothing";
    }
}

}  // namespace
