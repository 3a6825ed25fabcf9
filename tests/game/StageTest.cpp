/*
 * Tests the tower as a whole: building floors downwards, breaking them from the top, scoring, the
 * target floor and the geometry of a single floor. Floor n sits at height -n. Breaking floors also
 * builds new ones further down, until a normal tower reaches its target. Many checks depend on the
 * ones before them, because they work on the same stage and on the global GameState. Tests about
 * time run frames to let falling and turning happen.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/flow/Config.h"
#include "game/tower/CStage.h"
#include "tests/game/TowerFixture.h"

namespace {

std::vector<int> builtLevels(const CStage& stage) {
    std::vector<int> out;
    for (const auto& g : stage.groups) out.push_back(g->level);
    return out;
}

// Both ends are included, so range(0, 9) holds ten numbers.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

TEST_F(TowerTest, ExpandBuildsOnlyWhatIsMissing) {
    CStage* stage = sandbox.startTower(1, false);
    EXPECT_EQ(builtLevels(*stage), range(0, 9));
    // The argument is a number of floors: 15 builds down to floor 14. A smaller number later must
    // neither remove floors nor build any twice.
    stage->expandLevel(15);
    EXPECT_EQ(builtLevels(*stage), range(0, 14));
    stage->expandLevel(12);
    EXPECT_EQ(builtLevels(*stage), range(0, 14));
    EXPECT_EQ(stage->getCreateFloorLevel(), 14);
    for (const auto& g : stage->groups)
        EXPECT_FLOAT_EQ(g->transform().localPosition().y, -1.0f * float(g->level));
}

TEST_F(TowerTest, ANormalTowerStopsAtItsTargetAndEndlessOnesNeverDo) {
    CStage* stage = sandbox.startTower(1, false);
    ASSERT_EQ(GameState::maxFloor, 33);
    // More than the tower has: with 33 floors the last one is 32, and building stops there.
    stage->expandLevel(40);
    EXPECT_EQ(stage->getCreateFloorLevel(), 32);
    ASSERT_TRUE(stage->targetFloor);
    EXPECT_EQ(stage->targetFloor->getComponent<CPiece>()->getType(), CPiece::TARGET);
    EXPECT_FALSE(stage->groups.back()->cylinder->gameObject().activeSelf()) << "no column under the target";

    CStage* endless = sandbox.startTower(0, true);
    endless->expandLevel(200);
    EXPECT_EQ(endless->getCreateFloorLevel(), 199);
    EXPECT_FALSE(endless->targetFloor);
}

TEST_F(TowerTest, BreakingByHeightCountsNewlyReachedLevels) {
    struct Case {
        float limit;
        int expected;
        int destroyed;
    } cases[] = {
        {-0.5f, 0, 0},  // floor 0 alone adds nothing
        {-1.5f, 1, 1},  // then floor 1
        {-4.5f, 3, 4},  // floors 2 to 4
    };
    // One stage serves all the cases, so each limit counts only what the ones before it left
    // standing.
    CStage* stage = sandbox.startTower(1, false);
    for (const auto& c : cases) {
        // A floor breaks when it lies above the limit: -4.5 takes floors 2, 3 and 4. The result is
        // the rise in the deepest level broken, which starts at 0, so floor 0 adds nothing.
        EXPECT_EQ(stage->destroyPieceGroup(c.limit), c.expected) << "limit " << c.limit;
        EXPECT_EQ(stage->getDestroyedFloorLevel(), c.destroyed);
        // Breaking also builds ahead: with floor 4 gone, the tower must reach at least floor 13.
        EXPECT_GE(stage->getCreateFloorLevel(), c.destroyed + 9);
    }
    EXPECT_EQ(stage->destroyPieceGroup(-4.5f), 0) << "nothing left above";
    EXPECT_EQ(GameState::reachFloorLevel, 4);
}

TEST_F(TowerTest, ALimitBelowEverythingBreaksAllButTheTarget) {
    CStage* stage = sandbox.startTower(1, false);
    stage->expandLevel(40);
    // Far below the last floor, so only the target's own rule can keep it standing.
    stage->destroyPieceGroup(-1000);
    ASSERT_EQ(stage->groups.size(), 1u);
    EXPECT_EQ(stage->groups[0]->level, 32);
    EXPECT_FALSE(stage->groups[0]->destroyed);
    stage->destoryAllUpLevel(40);
    EXPECT_EQ(stage->groups.size(), 1u) << "the target never breaks by level either";
    EXPECT_EQ(stage->getCreateFloorLevel(), 32);
}

TEST_F(TowerTest, SmashScoresEachFloorWithTheGrowingBonus) {
    CStage* stage = sandbox.startTower(7, false);
    // Broken first so that the smash below covers just floors 1 to 3.
    stage->destroyPieceGroup(-0.5f);  // floor 0
    GameState::nohitpass = 0;         // a contact
    stage->destoryAllUpLevel(3);
    // A floor scores the level times a bonus that grows with each floor passed: 7, 14 and 21 make
    // 42.
    EXPECT_EQ(GameState::score, 7 * (1 + 2 + 3));
    EXPECT_EQ(GameState::nohitpass, 3);
    EXPECT_EQ(stage->getDestroyedFloorLevel(), 3);
    // A continue breaks just the floor below.
    stage->destoryAllUpLevel(stage->getDestroyedFloorLevel() + 1);
    EXPECT_EQ(stage->getDestroyedFloorLevel(), 4);
    EXPECT_EQ(stage->groups.front()->level, 5);
    // The bonus stops at 3, so the fourth floor adds 21 again and not 28.
    EXPECT_EQ(GameState::score, 7 * (1 + 2 + 3 + 3));
}

TEST_F(TowerTest, TargetKeepsItsWorldRotationWhileTheTowerTurns) {
    CStage* stage = sandbox.startTower(1, false);
    stage->transform().setLocalEulerAngles({0, 40, 0});
    stage->expandLevel(40);
    // The tower's 40 degrees plus 15 of the target's own.
    EXPECT_NEAR(stage->targetFloor->transform.rotation().toEuler().y, 55, 1e-3f) << "built with the tower's turn";
    stage->transform().rotate({0, 123, 0});
    // Sets the target's world turn to 0 whatever the tower's turn is; it does not bring back the
    // 55 from above.
    stage->resetTargetFloorRotation();
    EXPECT_NEAR(stage->targetFloor->transform.rotation().toEuler().y, 0, 1e-3f);
}

TEST_F(TowerTest, FloorGeometryHueAndGuards) {
    GameState::hue = 0;
    CStage* stage = sandbox.startTower(1, false);
    GameState::hue = 77;
    CPieceGroup* floor = stage->newPieceGroup(-50);
    floor->init(50, 77);
    CPieceGroup::Slots slots(12);
    // Only these three slots get a record; the other nine stay empty and are gaps.
    for (int i : {0, 5, 11}) slots[size_t(i)].emplace().ptype = CPiece::SAFE;
    slots[5]->vdead = true;
    slots[11]->ptype = CPiece::DEAD;
    slots[11]->scale = 1.02f;
    floor->addFloor(slots);
    floor->addPower(200);
    // The order in the list matters below: slot 0, slot 5, the guard of slot 5, slot 11, and the
    // item last.
    ASSERT_EQ(floor->pieces.size(), 5u);  // three pieces, a guard, the item
    // The angle comes from the slot and not from the place in the list: slot 5 gives 5 * 30 = 150,
    // slot 11 gives 330.
    EXPECT_FLOAT_EQ(floor->pieces[1]->transform().localEulerAngles().y, 150) << "gaps keep later angles";
    EXPECT_FLOAT_EQ(floor->pieces[3]->transform().localEulerAngles().y, 330);
    EXPECT_FLOAT_EQ(floor->pieces[3]->transform().localScale().y, 1.02f);
    const CPiece* guard = floor->pieces[2].get();
    EXPECT_EQ(guard->getType(), CPiece::DEAD);
    EXPECT_EQ(guard->gameObject().parent(), &floor->pieces[1]->gameObject());
    EXPECT_EQ(guard->transform().localScale(), (engine::Vec3{1, 0.5f, 1}));
    // Relative to its piece: 15 degrees is the middle of a slot 30 degrees wide.
    EXPECT_FLOAT_EQ(guard->transform().localEulerAngles().y, 15);
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(floor->pieces[size_t(i)]->meshRenderer->material.getInt("_Hue"), 77);
    EXPECT_FALSE(floor->pieces[4]->meshRenderer->material.hasInt("_Hue")) << "items are not hue-shifted";
    EXPECT_EQ(floor->cylinder->meshRender->material.getInt("_Hue"), 77);
    for (const auto& p : floor->pieces) EXPECT_EQ(p->getLevel(), 50);
}

TEST_F(TowerTest, BrokenPiecesFallTurnIntoTriggersAndGoOnTime) {
    CStage* stage = sandbox.startTower(1, false);
    CPieceGroup* floor = stage->groups[0].get();
    // A Ref turns false once its object is removed, which the end of the test relies on; a raw
    // pointer would dangle there.
    engine::Ref<CPiece> piece = floor->pieces[0];
    float startY = piece->transform().position().y;
    EXPECT_TRUE(floor->destroy());
    EXPECT_FALSE(floor->destroy()) << "a second break does nothing";
    EXPECT_EQ(piece->getType(), CPiece::NONE);
    // At 60 frames a second 0.2 s is 12 frames and 1.2 s is 72. The checks come just before and
    // after: at frames 11 and 13, then 71 and 73.
    frames(11);
    EXPECT_FALSE(piece->collider->isTrigger);
    frames(2);
    EXPECT_TRUE(piece->collider->isTrigger) << "a trigger 0.2 s after the break";
    EXPECT_LT(piece->transform().position().y, startY - 0.15f);
    frames(58);
    ASSERT_TRUE(piece) << "still there just before 1.2 s";
    frames(2);
    EXPECT_FALSE(piece) << "removed 1.2 s after the break";
    EXPECT_NE(floor->gameObject().isRemoved(), true) << "the floor itself stays";
}

TEST_F(TowerTest, ACollectedDiamondIsNotTouchedAgainByItsFloor) {
    CStage* stage = sandbox.startTower(1, false);
    CPieceGroup* floor = stage->groups[3].get();
    floor->addDiamond(90);
    engine::Ref<CPiece> diamond = floor->pieces.back();
    // The diamond goes away on its own, but the floor's list may still hold its Ref, so breaking
    // the floor has to cope with an entry whose object is gone.
    diamond->destroy(true);
    frames(1);
    EXPECT_FALSE(diamond);
    EXPECT_TRUE(floor->destroy());
    // Longer than the 72 frames until broken pieces are removed, so the delayed steps run as well.
    frames(80);
}

TEST_F(TowerTest, MovingPiecesHoldStillWhilePlayIsFinished) {
    CStage* stage = sandbox.startTower(60, false);
    // Builds enough floors for moving pieces to appear; the loop below keeps the last floor that
    // has one.
    stage->expandLevel(60);
    CPieceGroup* moving = nullptr;
    for (const auto& g : stage->groups)
        if (!g->rotatePieces.empty()) moving = g.get();
    ASSERT_NE(moving, nullptr);
    CPiece* piece = moving->rotatePieces[0].piece.get();
    float before = piece->transform().localEulerAngles().y;
    GameState::finished = true;
    frames(30);
    // Compared exactly: while play is finished the angle may not change at all, and the same piece
    // must turn again once the flag is cleared.
    EXPECT_EQ(piece->transform().localEulerAngles().y, before);
    GameState::finished = false;
    frames(30);
    EXPECT_NE(piece->transform().localEulerAngles().y, before);
}

}  // namespace
