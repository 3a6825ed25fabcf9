/*
 * Checks how a Slider turns a pointer's x into a value, with and without whole numbers, and back
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

TEST(SliderTest, ADragGivesTheValueOfItsPlaceAcrossTheTrackAndThePlaceOfAValueGivesItBack) {
    World world;
    world.finishLoading();
    GameObject* o = world.createObject("slider");
    o->transform.setLocalPosition({100, 0, 0});
    auto* s = o->addComponent<Slider>();
    s->width = 200;  // the track runs from 0 to 200
    s->minValue = 1;
    s->maxValue = 11;
    struct Case {
        float uiX;
        bool whole;
        float value;
    };
    // x = 50 is a quarter of the track: 1 + 0.25 * 10 = 3.5, or 4 as a whole number. x = 38 gives
    // 2.9, so 3. Places off either end take the nearest limit.
    for (const Case& c : {Case{0, false, 1}, Case{-50, false, 1}, Case{250, false, 11}, Case{50, false, 3.5f},
                          Case{50, true, 4}, Case{38, true, 3}}) {
        s->wholeNumbers = c.whole;
        EXPECT_FLOAT_EQ(s->valueAt(c.uiX), c.value) << c.uiX << (c.whole ? " whole" : "");
        s->dragTo(c.uiX);
        EXPECT_FLOAT_EQ(s->value, c.value) << "a drag keeps what valueAt says";
    }
    s->wholeNumbers = false;
    for (float v : {1.0f, 3.5f, 11.0f}) EXPECT_FLOAT_EQ(s->valueAt(s->pointerXFor(v)), v);
    s->width = 0;
    EXPECT_FLOAT_EQ(s->valueAt(500), 1) << "a track of no width gives the least value";
}

}  // namespace
