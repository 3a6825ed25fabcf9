#include <sstream>

#include "game/tower/CPieceGroup.h"
#include "game/tower/RotateCtlForward.h"
#include "session/AutoPlayer.h"
#include "session/HeadlessRunner.h"
#include "tests/app/GameFixture.h"

namespace {

class AutoPlayerTest : public GameTest {
protected:
    // Leaves a floor still, harmless and whole but for its guards.
    void tame(CPieceGroup& floor) {
        floor.rotatePieces.clear();
        for (const auto& ref : floor.pieces) {
            CPiece* piece = ref.get();
            if (!piece || piece->destroyed) continue;
            if (piece->gameObject().parent() != &floor.gameObject())
                piece->destroy(true);
            else if (piece->getType() == CPiece::DEAD)
                piece->pType = CPiece::SAFE;
        }
    }
    CPieceGroup& floor(int level) {
        for (const auto& g : tower().groups)
            if (g->level == level) return *g;
        throw std::runtime_error("no live floor " + std::to_string(level));
    }
};

// The narrowest gap the generator makes is one 30-degree slot: the player must aim at it.
TEST_F(AutoPlayerTest, DropsTheBallThroughAOneSlotGap) {
    startLevel();
    CPieceGroup& top = floor(0);
    tame(top);
    tame(floor(1));
    // Close every gap but the one farthest from the ball.
    bool slot[12] = {};
    for (const auto& ref : top.pieces)
        if (ref && !ref->destroyed && ref->gameObject().parent() == &top.gameObject())
            slot[int(ref->transform().localEulerAngles().y + 0.5f) / 30 % 12] = true;
    CPieceGroup::Slots fill(12);
    CPieceGroup::Pieces safe;
    safe.ptype = CPiece::SAFE;
    int gap = -1;
    for (int i = 6; i < 18; ++i) {
        if (slot[i % 12]) continue;
        if (gap < 0) gap = i % 12;
        else fill[i % 12] = safe;
    }
    ASSERT_GE(gap, 0) << "the top floor has a gap";
    top.addFloor(fill);

    AutoPlayer player(session);
    for (int i = 0; i < 600 && tower().getDestroyedFloorLevel() < 0; ++i) {
        player.beforeFrame();
        frames(1);
    }
    EXPECT_EQ(tower().getDestroyedFloorLevel(), 0) << "the ball fell through the gap at slot " << gap;
    EXPECT_FALSE(GameState::finished) << "and lived";
}

// On a screen of twice the pixels to a screen unit the player's finger moves twice the pixels:
// the tower turns as it does on a plain one.
TEST_F(AutoPlayerTest, TurnsTheSameAtEveryPixelDensity) {
    startLevel();
    CPieceGroup& top = floor(0);
    top.rotatePieces.clear();
    for (const auto& ref : top.pieces)
        if (ref && !ref->destroyed) ref->destroy(true);
    CPieceGroup::Slots ring(12);
    CPieceGroup::Pieces safe;
    safe.ptype = CPiece::SAFE;
    for (int i = 0; i < 12; ++i)
        if (i != 6) ring[i] = safe;
    top.addFloor(ring);  // one gap, across the tower from the ball
    engine::PointerState& pointer = session.world().pointer();
    std::vector<float> turned;
    for (int density : {1, 2, 3}) {
        session.world().screenWidth = 540 * density;
        session.world().screenHeight = 960 * density;
        pointer.pixelsPerDp = float(density);
        pointer.release(0, 0);
        frames(1);
        tower().transform().setLocalEulerAngles({0, 0, 0});
        putBall(3);  // high over the top floor, waiting: every density sees the same tower
        ball().curSpeed = 0;
        scene().setDelayPlay();
        AutoPlayer player(session);
        for (int i = 0; i < 4; ++i) {
            player.beforeFrame();
            frames(1);
        }
        turned.push_back(tower().transform().localEulerAngles().y);
    }
    EXPECT_NE(turned[0], 0) << "the player turned the tower";
    EXPECT_NEAR(turned[1], turned[0], 1e-3f);
    EXPECT_NEAR(turned[2], turned[0], 1e-3f);
}

// The top floor's one gap drops the ball onto deadly pieces of a guarded floor, where it cannot
// turn during the fall; a safe piece moving on that floor, guard or no guard on it, changes none
// of it. Waiting is no use: the player must take the gap and start again rather than bounce until
// the run is stopped.
class AutoPlayerGapOverDeathTest : public AutoPlayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoPlayerGapOverDeathTest, GivesUpThoughAPieceBelowMoves) {
    const bool guardOnTheMovingPiece = GetParam();
    startLevel();
    CPieceGroup& top = floor(0);
    CPieceGroup& below = floor(1);
    for (CPieceGroup* f : {&top, &below}) {
        f->rotatePieces.clear();
        for (const auto& ref : f->pieces)
            if (ref && !ref->destroyed) ref->destroy(true);
    }
    constexpr int gap = 6;
    CPieceGroup::Pieces safe, dead;
    safe.ptype = CPiece::SAFE;
    dead.ptype = CPiece::DEAD;
    CPieceGroup::Slots ring(12, safe), lower(12, safe);
    ring[gap].reset();
    lower[gap - 1] = lower[gap] = lower[gap + 1] = dead;
    lower[0].reset();  // room for the moving piece, away from the gap
    lower[1]->ctl = std::make_shared<RotateCtlForward>();
    lower[guardOnTheMovingPiece ? 1 : 10]->vdead = true;  // the guard, far from the gap
    top.addFloor(ring);
    below.addFloor(lower);
    ASSERT_EQ(below.rotatePieces.size(), 1u);

    AutoPlayer player(session);
    for (int i = 0; i < 30 * 60 && !GameState::finished && tower().getDestroyedFloorLevel() < 0; ++i) {
        player.beforeFrame();
        frames(1);
    }
    EXPECT_TRUE(GameState::finished || tower().getDestroyedFloorLevel() >= 0)
        << "30 s on the top floor without passing it or giving up";
}

INSTANTIATE_TEST_SUITE_P(GuardStillOrMoving, AutoPlayerGapOverDeathTest, ::testing::Bool());

TEST_F(AutoPlayerTest, ClearsLevelsOneToThirtyFiveEachWithinFiveFails) {
    std::ostringstream out;
    HeadlessRunner runner(session, true, {35, 0}, out);
    runner.run();
    ASSERT_FALSE(runner.stall()) << out.str();
    ASSERT_EQ(runner.levelsPassed(), 35) << out.str();
    std::istringstream lines(out.str());
    std::string word, result;
    int level = 0, failsHere = 0, worst = 0;
    while (lines >> word >> level >> result) {
        std::getline(lines, word);
        failsHere = result == "failed" ? failsHere + 1 : 0;
        worst = std::max(worst, failsHere);
    }
    EXPECT_LE(worst, 5) << out.str();
    EXPECT_EQ(PlayerData::ins->data.ballMaterial, 2) << "the ball unlocked at level 20 was taken with USE";
}

// Nobody turns the tower: the ball bounces on the top floor for ever, and the run says where.
TEST_F(AutoPlayerTest, ARunWithoutProgressStopsAndSaysWhere) {
    startLevel();
    std::ostringstream out;
    HeadlessRunner::Limits limits;
    limits.stallSeconds = 5;
    HeadlessRunner runner(session, false, limits, out);
    int64_t frames = runner.run();
    ASSERT_TRUE(runner.stall());
    EXPECT_EQ(frames, 5 * 60);
    EXPECT_EQ(runner.stall()->level, 1);
    EXPECT_EQ(runner.stall()->floor, 0);

    // On the menu, with nobody to press play, a run only waits: no stall.
    ui().goBackMainMenu();
    HeadlessRunner idle(session, false, {0, 10 * 60, 5}, out);
    EXPECT_EQ(idle.run(), 10 * 60);
    EXPECT_FALSE(idle.stall());
}

}  // namespace
