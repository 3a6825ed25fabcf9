#include <sstream>

#include "app/AutoPlayer.h"
#include "app/HeadlessRunner.h"
#include "game/tower/CPieceGroup.h"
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
