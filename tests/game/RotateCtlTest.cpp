/*
 * Ticks the two turning controllers on a bare object's transform and checks the angle about y, in
 * degrees. A tick turns the object by its rate times the elapsed time, and the fan also turns back
 * at the ends of its arc. Both stand still while GameState::finished is set. That flag is global,
 * so the fixture clears it before each test and restores the load values afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/flow/GameState.h"
#include "game/tower/RotateCtlFan.h"
#include "game/tower/RotateCtlForward.h"

namespace {

class RotateCtlTest : public ::testing::Test {
protected:
    RotateCtlTest() { GameState::finished = false; }
    ~RotateCtlTest() override { GameState::restoreLoadValues(); }
    float angle() const { return piece->transform.localEulerAngles().y; }
    void setAngle(float a) { piece->transform.setLocalEulerAngles({0, a, 0}); }
    engine::World world;
    engine::GameObject* piece = world.createObject("piece");
};

TEST_F(RotateCtlTest, ForwardTurnsAtItsSpeedInEitherDirection) {
    // Angles read back between 0 and 360: 20 degrees per second for 0.1 s gives 2, -20 gives 358,
    // and 25 from 359 reaches 361.5, which reads 1.5.
    struct Case {
        float speed, from, expected;
    } cases[] = {{20, 0, 2}, {-20, 0, 358}, {0, 150, 150}, {25, 359, 1.5f}};
    for (const auto& c : cases) {
        RotateCtlForward ctl;
        ctl.speed = c.speed;
        setAngle(c.from);
        ctl.tick(0.1f, piece->transform);
        EXPECT_NEAR(angle(), c.expected, 1e-3f) << "speed " << c.speed;
    }
}

TEST_F(RotateCtlTest, DefaultFanNeverReversesAndWrapsThrough360) {
    RotateCtlFan fan;
    setAngle(350);
    // Half a second at 30 degrees per second is 15 degrees, so 350 goes to 365 and reads 5.
    for (int i = 0; i < 30; ++i) fan.tick(1 / 60.f, piece->transform);
    EXPECT_NEAR(angle(), 5, 1e-2f);
    EXPECT_EQ(fan.curSpeed, 30);
}

TEST_F(RotateCtlTest, FanOutsideItsArcJumpsToTheBoundAndSweepsBack) {
    struct Case {
        float from, expectedAfter, expectedCurSpeed;
    } cases[] = {
        {300, 200 - 4.5f, -45},  // above end: to end, then back at -speed
        {50, 100 + 4.5f, 45},    // below start: to start, then on at +speed
    };
    for (int i = 0; i < 2; ++i) {
        RotateCtlFan fan;
        fan.start = 100;
        fan.end = 200;
        fan.speed = 45;
        setAngle(cases[i].from);
        // The jump and the move happen in one tick: from 300 the angle is set to 200, the rate
        // becomes -45, and 0.1 s of it leads to 195.5.
        fan.tick(0.1f, piece->transform);
        EXPECT_NEAR(angle(), cases[i].expectedAfter, 1e-3f) << "from " << cases[i].from;
        EXPECT_EQ(fan.curSpeed, cases[i].expectedCurSpeed);
    }
}

TEST_F(RotateCtlTest, FanKeepsItsConstructedRateUntilItFirstPassesABound) {
    RotateCtlFan fan;
    fan.start = 100;
    fan.end = 200;
    fan.speed = 40;  // changed after construction, as the generator does
    setAngle(150);
    fan.tick(0.5f, piece->transform);
    EXPECT_NEAR(angle(), 165, 1e-3f) << "still 30 degrees per second";
    setAngle(200);  // exactly on the bound: moves on at the current rate
    // The bound is tested before the move, and strictly. 200 is not past the end, so the piece
    // goes on to 203; the next tick finds 203, goes back to 200 and moves 4 degrees back, to 196.
    fan.tick(0.1f, piece->transform);
    EXPECT_NEAR(angle(), 203, 1e-3f);
    fan.tick(0.1f, piece->transform);
    EXPECT_NEAR(angle(), 196, 1e-3f) << "reversed at -speed";
}

TEST_F(RotateCtlTest, NothingMovesWhilePlayIsFinished) {
    GameState::finished = true;
    RotateCtlForward forward;
    RotateCtlFan fan;
    // The angle 50 lies below this start, so the fan would jump to 100 if it tested its bounds
    // before the finished flag.
    fan.start = 100;
    setAngle(50);
    forward.tick(1, piece->transform);
    fan.tick(1, piece->transform);
    EXPECT_EQ(angle(), 50);
}

}  // namespace
