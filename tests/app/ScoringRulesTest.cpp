// Exact scoring and power rules, each pinned directly rather than through the built-in player,
// whose results move with any change of the random stream.
#include "tests/app/GameFixture.h"

#include "game/tower/CPieceGroup.h"

namespace {

// Makes every piece of a floor the given type.
void retypeFloor(CPieceGroup& floor, CPiece::PType type) {
    for (auto& p : floor.pieces)
        if (p) p->pType = type;
}

TEST_F(GameTest, TheBestScoreFollowsTheScoreAsFloorsBreakButNeverFalls) {
    struct Case {
        int bestBefore, bestAfter;
    } cases[] = {{0, 42}, {41, 42}, {42, 42}, {1000, 1000}};
    for (const auto& c : cases) {
        PlayerData::ins->data.bestScore = c.bestBefore;
        startLevel(6);   // level 7: floors score 7, 14, 21
        putBall(-3.5f);  // floors 1 to 3 newly reached (floor 0 is where the ball starts)
        frames(1);
        ASSERT_EQ(GameState::score, 42);
        EXPECT_EQ(PlayerData::ins->data.bestScore, c.bestAfter) << "best before " << c.bestBefore;
    }
}

TEST_F(GameTest, EveryBallOwnedBeyondTheFirstAddsToEachFloorScored) {
    struct Case {
        int owned, extraPerFloor;
    } cases[] = {{1, 0}, {2, 1}, {4, 3}};
    for (const auto& c : cases) {
        auto& unlocked = PlayerData::ins->data.unlockBall;
        for (size_t i = 0; i < unlocked.size(); ++i) unlocked[i] = int(i) < c.owned;
        startLevel(6);
        putBall(-3.5f);
        frames(1);
        EXPECT_EQ(GameState::score, 42 + 3 * c.extraPerFloor) << c.owned << " balls owned";
    }
}

TEST_F(GameTest, DiamondsAndScoresStopAtTheTopInsteadOfWrapping) {
    startLevel();
    PlayerData::ins->data.diamond = INT32_MAX - 2;
    turnTowerTo(45);
    floorAt(tower(), 0).addDiamond(45);
    for (int i = 0; i < 60 && ball().pendingDiamondRewards() == 0; ++i) frames(1);
    ASSERT_EQ(ball().pendingDiamondRewards(), 1);
    ui().goBackMainMenu();  // pays it at once
    EXPECT_EQ(PlayerData::ins->data.diamond, INT32_MAX);

    startLevel(6);
    GameState::score = INT32_MAX - 10;  // three floors of level 7 score 42
    putBall(-3.5f);
    frames(1);
    EXPECT_EQ(GameState::score, INT32_MAX);
    EXPECT_EQ(PlayerData::ins->data.bestScore, INT32_MAX);
}

TEST_F(GameTest, TimedPowerBreaksFloorsTwoAndAHalfHigher) {
    // A floor breaks once the ball is 0.3 below it; in timed power, once it is less than 2.2 above.
    struct Case {
        float ballY;
        bool powered;
        int floorsBroken;
    } cases[] = {{1.1f, false, 0}, {1.1f, true, 2}, {1.3f, true, 1}, {2.1f, true, 1}, {2.3f, true, 0}};
    for (const auto& c : cases) {
        startLevel();
        putBall(c.ballY);
        if (c.powered) ball().powerLeftTime = 0.5f;
        frames(1);
        // Broken floors leave the tower's list, top first.
        EXPECT_EQ(tower().groups.front()->level, c.floorsBroken)
            << "ball at " << c.ballY << (c.powered ? " in timed power" : "");
    }
}

TEST_F(GameTest, TimedPowerLastsOneSecond) {
    startLevel();
    turnTowerTo(45);
    floorAt(tower(), 0).addPower(45);
    int frame = 0;
    while (frame < 120 && !ball().isPowering()) {
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(ball().isPowering());
    EXPECT_FLOAT_EQ(ball().powerLeftTime, 1.0f - 1 / 60.f) << "the item's own frame already counts";
    int powered = 1;
    while (powered < 120 && ball().isPowering()) {
        frames(1);
        ++powered;
    }
    EXPECT_NEAR(powered, 60, 1);
}

TEST_F(GameTest, ThreeFloorsPassedUntouchedArmThePowerStateTwoDoNot) {
    struct Case {
        float ballY;
        int passes;
        bool armed;
    } cases[] = {{-2.5f, 2, false}, {-3.5f, 3, true}};
    for (const auto& c : cases) {
        startLevel();
        putBall(c.ballY);
        frames(1);
        ASSERT_EQ(GameState::nohitpass, c.passes);
        EXPECT_EQ(ball().powerstate, c.armed) << c.passes << " passes";
    }
}

TEST_F(GameTest, ThePowerStateSmashesDeadlyAndSafePiecesAlike) {
    for (CPiece::PType type : {CPiece::DEAD, CPiece::SAFE}) {
        startLevel();
        turnTowerTo(45);
        CPieceGroup& top0 = floorAt(tower(), 0);
        retypeFloor(top0, type);
        ball().powerstate = true;
        for (int i = 0; i < 60 && !top0.destroyed; ++i) frames(1);
        EXPECT_TRUE(top0.destroyed) << "type " << type;
        EXPECT_FALSE(GameState::finished) << "a smash, not a fail";
        EXPECT_FALSE(ball().powerstate);
        EXPECT_EQ(played("clipTrap"), 0);
    }
}

}  // namespace
