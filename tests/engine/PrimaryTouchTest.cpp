/*
 * Feeds finger events to PrimaryTouch and checks what reaches a PointerState, so that one finger
 * at a time acts as the pointer. The first finger down takes the role, and other fingers change
 * nothing until it lifts. The pressed and released flags stay set until endFrame(), so the tests
 * call it before expecting them clear.
 */
#include "engine/input/PrimaryTouch.h"

#include <gtest/gtest.h>

using engine::PointerState;
using engine::PrimaryTouch;

TEST(PrimaryTouch, SecondFingerNeitherMovesNorEndsTheDrag) {
    PointerState pointer;
    PrimaryTouch touch;
    touch.down(7, 100, 200, pointer);
    EXPECT_TRUE(pointer.pressedThisFrame);
    pointer.endFrame();

    touch.down(8, 400, 50, pointer);  // a second finger lands
    touch.move(8, 420, 60, pointer);
    EXPECT_FALSE(pointer.pressedThisFrame);
    EXPECT_EQ(pointer.x, 100);
    touch.up(8, 420, 60, pointer);  // and lifts
    EXPECT_TRUE(pointer.held);
    EXPECT_FALSE(pointer.releasedThisFrame);

    touch.move(7, 130, 200, pointer);
    EXPECT_EQ(pointer.x, 130);
    touch.up(7, 140, 210, pointer);
    EXPECT_TRUE(pointer.releasedThisFrame);
    EXPECT_FALSE(pointer.held);
    EXPECT_EQ(pointer.x, 140);
    EXPECT_FALSE(touch.active());
}

TEST(PrimaryTouch, AFingerStillDownAfterThePrimaryLiftsCountsForNothing) {
    PointerState pointer;
    PrimaryTouch touch;
    touch.down(1, 10, 10, pointer);
    touch.down(2, 50, 50, pointer);
    touch.up(1, 10, 10, pointer);
    // Clears the release that finger 1 caused, so a release seen below could come from finger 2
    // alone.
    pointer.endFrame();
    touch.move(2, 80, 80, pointer);
    touch.up(2, 80, 80, pointer);
    EXPECT_FALSE(pointer.releasedThisFrame);
    EXPECT_EQ(pointer.x, 10);
    // The next finger down is the pointer again.
    touch.down(3, 30, 30, pointer);
    EXPECT_TRUE(pointer.pressedThisFrame);
    EXPECT_TRUE(pointer.held);
}
