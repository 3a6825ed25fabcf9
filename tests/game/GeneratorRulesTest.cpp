// Exact rules of the level generator, each pinned on its own: budgets per floor, the share of
// random floors, guard spacing, the hue draw and the order of the random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/flow/Config.h"
#include "game/levels/StageData.h"
#include "game/levels/StageDefine.h"
#include "game/levels/StageInit.h"
#include "game/tower/CStage.h"
#include "game/tower/RotateCtlFan.h"
#include "game/tower/RotateCtlForward.h"
#include "tests/game/TowerFixture.h"

namespace {

// The shared generator that the level code draws from. Seeding it fixes what the next build
// produces, and a draw added anywhere shifts all that follow it.
engine::Random& rng() {
    return engine::Random::shared();
}

TEST_F(TowerTest, NoFloorGetsMoreThanTwoGuardsOrTwoMovingPieces) {
    CStage* stage = sandbox.startTower(1, false);
    // Small towers crowd the draws onto few floors, so a third mark would show quickly.
    for (int floors : {11, 21, 33}) {
        // Counts the floors that reach the cap, over both tables and all 200 seeds. Without it the
        // cap check would also pass if no floor ever got a second mark.
        int fullFloors = 0;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            rng().seed(seed);
            StageInit::initStageData(stage, floors);
            const StageData& d = *stage->data;
            for (const auto* table : {&d.vguardFloorNum, &d.moveHGuardFloorNum}) {
                ASSERT_LE(*std::max_element(table->begin(), table->end()), 2)
                    << floors << " floors, seed " << seed;
                fullFloors += int(std::count(table->begin(), table->end(), 2));
            }
            // The marks over all floors must add up to the budget, so a mark that meets a full
            // floor has to land on another one and not be lost.
            int guards = 0, moving = 0;
            for (int n : d.vguardFloorNum) guards += n;
            for (int n : d.moveHGuardFloorNum) moving += n;
            EXPECT_EQ(guards, d.vguardNum);
            EXPECT_EQ(moving, d.moveHGuardNum);
        }
        EXPECT_GT(fullFloors, 0) << "two marks on one floor do happen at " << floors << " floors";
    }
}

// A floor is random when no catalogue pattern, turned, gives its layout.
bool isPatternFloor(const CPieceGroup::Slots& slots, const std::vector<const std::string*>& allowed) {
    // Writes the layout in catalogue digits: 0 gap, 1 safe, 2 dead, 3 safe with a guard, 4 dead
    // with a guard, 5 moving. The controller is tested before the type because a 5 draws its type
    // and guard at random, so neither says anything about the pattern. An empty slot and a NONE
    // record both count as gaps.
    std::string digits;
    for (const auto& s : slots) {
        if (!s || s->ptype == CPiece::NONE)
            digits += '0';
        else if (s->ctl)
            digits += '5';
        else if (s->ptype == CPiece::SAFE)
            digits += s->vdead ? '3' : '1';
        else
            digits += s->vdead ? '4' : '2';
    }
    // A drawn pattern may have been turned by any number of slots, so all twelve turns are
    // compared.
    for (const std::string* p : allowed)
        for (int a = 0; a < 12; ++a)
            if (StageDefine::rotated(*p, a) == digits) return true;
    return false;
}

// Below level 50 no floor may be random. From there the share should be near a quarter: over 1200
// floors its standard deviation is about 0.0125, so 0.19 to 0.31 leaves nearly five deviations on
// each side. A random floor that happens to match a pattern is counted as a pattern floor.
TEST_F(TowerTest, FromLevelFiftyOneFloorInFourIsRandom) {
    struct Case {
        int level;
        double lowShare, highShare;
    } cases[] = {{49, 0, 0}, {50, 0.19, 0.31}, {100, 0.19, 0.31}};
    for (const auto& c : cases) {
        CStage* stage = sandbox.startTower(c.level, false);
        StageDefine define;
        define.init();
        auto allowed = define.candidates(c.level);
        rng().seed(3);
        int random = 0, built = 0;
        // Floor 5 is built each time, so the marks set for that floor stay the same and only the
        // random draws change.
        for (int i = 0; i < 1200; ++i, ++built)
            random += !isPatternFloor(StageInit::generatePieces(stage, c.level, stage->getColorGroup(), 5),
                                      allowed);
        double share = double(random) / built;
        EXPECT_GE(share, c.lowShare) << "level " << c.level;
        EXPECT_LE(share, c.highShare) << "level " << c.level;
    }
}

// Guards must stand at least three slots apart around the ring, and the clearing that ensures this
// must not take more of them than it needs to.
TEST_F(TowerTest, RandomFloorGuardsKeepTwoSlotsClearOnEachSide) {
    CStage* stage = sandbox.startTower(60, false);
    const int floor = 5;
    stage->data->vguardFloorNum[floor] = 12;  // every piece starts with a guard
    stage->data->moveHGuardFloorNum[floor] = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        rng().seed(seed);
        auto slots = StageInit::genRandomPieces(stage, 60, stage->getColorGroup(), floor);
        auto guarded = [&](int i) {
            // Adding 12 keeps the index positive before the remainder: seen from slot 0, i - 2
            // becomes slot 10.
            const auto& s = slots[size_t((i + 12) % 12)];
            return s && s->vdead;
        };
        for (int i = 0; i < 12; ++i) {
            if (guarded(i)) {
                for (int j : {i - 2, i - 1, i + 1, i + 2})
                    EXPECT_FALSE(guarded(j)) << "seed " << seed << " slot " << i;
            } else if (slots[size_t(i)]) {
                // The clearing walks the slots in order: a piece loses its guard only to a kept
                // guard within two slots.
                bool nearKept = guarded(i - 2) || guarded(i - 1) || guarded(i + 1) || guarded(i + 2);
                EXPECT_TRUE(nearKept) << "seed " << seed << " slot " << i << " lost its guard for nothing";
            }
        }
    }
}

// GameState::reset draws the hue. The generator is seeded once, before both loops, so the draws
// run on as one repeatable sequence.
TEST_F(TowerTest, TheFloorHueIsZeroWithoutHueAndDrawnFromZeroTo358WithIt) {
    sandbox.config->stage.enableHue = false;
    rng().seed(8);
    for (int i = 0; i < 200; ++i) {
        GameState::reset();
        ASSERT_EQ(GameState::hue, 0);
    }
    sandbox.config->stage.enableHue = true;
    std::set<int> seen;
    // 40000 draws over 359 values give about 111 for each, so a missing value points to a wrong
    // range and not to bad luck.
    for (int i = 0; i < 40000; ++i) {
        GameState::reset();
        seen.insert(GameState::hue);
    }
    // The set is sorted, so its ends are the smallest and largest hue. With 359 distinct values
    // between 0 and 358 there can be no gap.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 358);
    EXPECT_EQ(seen.size(), 359u);
}

// Digit 5 draws its type, then its controller, then its guard. Replaying the documented order on
// the same seed must give the very floor the generator built.
TEST_F(TowerTest, DigitFiveDrawsTypeThenControllerThenGuard) {
    // Both controller kinds occur only from level 50 on. The level is set on GameState because the
    // conversion call takes none.
    GameState::level = 60;
    ColorGroup colors;
    bool forwardUp = false, forwardDown = false, fan = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        rng().seed(seed);
        auto built = StageDefine::convPattern2Pieces(nullptr, "515151515151", colors);
        // The same seed again, so the replay below sees the numbers the conversion saw.
        rng().seed(seed);
        for (int i = 0; i < 12; ++i) {
            const auto& slot = built[size_t(i)];
            SCOPED_TRACE("seed " + std::to_string(seed) + " slot " + std::to_string(i));
            ASSERT_TRUE(slot);
            // Odd slots hold the digit 1, which must draw nothing. A draw taken there would shift
            // every expectation after it.
            if (i % 2 == 1) {
                EXPECT_EQ(slot->ptype, CPiece::SAFE);
                EXPECT_FALSE(slot->ctl);
                continue;
            }
            EXPECT_EQ(slot->ptype, rng().range(0, 2) == 0 ? CPiece::SAFE : CPiece::DEAD);
            if (rng().range(0, 2) == 1) {
                // The factor and the sign are drawn in separate statements because C++ leaves the
                // evaluation order of a product's operands open, and the order is what this test
                // checks.
                float r = rng().range(1.0f, 1.5f);
                float sign = rng().range(0, 2) == 0 ? 1.0f : -1.0f;
                auto* forward = dynamic_cast<RotateCtlForward*>(slot->ctl.get());
                ASSERT_TRUE(forward);
                EXPECT_FLOAT_EQ(forward->speed, 20 * r * sign);
                (sign > 0 ? forwardUp : forwardDown) = true;
            } else {
                float speed = 30 * rng().range(1.0f, 1.5f);
                float start = float(rng().range(0, 270));
                // The arc is at least 30 degrees long and stays within 360: a start of 200 gives
                // an end between 230 and 360.
                float end = start + rng().range(30.0f, 360.0f - start);
                auto* f = dynamic_cast<RotateCtlFan*>(slot->ctl.get());
                ASSERT_TRUE(f);
                EXPECT_FLOAT_EQ(f->speed, speed);
                EXPECT_FLOAT_EQ(f->start, start);
                EXPECT_FLOAT_EQ(f->end, end);
                fan = true;
            }
            // The guard is drawn last, after either kind of controller. Leaving this draw out
            // would put the next moving slot out of step.
            EXPECT_EQ(slot->vdead, rng().range(0, 2) == 0);
        }
    }
    EXPECT_TRUE(forwardUp && forwardDown && fan) << "both turning directions and both kinds occur";
}

// The items' angles are drawn after the floor's own draws: the speed-up's, then the diamond's.
TEST_F(TowerTest, ItemAnglesAreDrawnAfterTheFloorSpeedUpFirst) {
    // Both items, then each alone. Without a speed-up the diamond must take the first draw after
    // the floor's own, so an absent item may not use up a number.
    struct Item {
        bool speedup, diamond;
    } items[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& item : items) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            CStage* stage = sandbox.startTower(60, false);
            // The next floor to be built: one below the lowest that the fresh tower already has.
            const int f = stage->getCreateFloorLevel() + 1;
            stage->data->itemSpeedupFloor = item.speedup ? std::set<int>{f} : std::set<int>{};
            stage->data->itemDiamondFloor = item.diamond ? std::set<int>{f} : std::set<int>{};

            // The first pass takes the floor's draws and then the angles, in the expected order.
            // Seeding again lets the real build repeat them, and the results are compared.
            rng().seed(seed);
            auto slots = StageInit::generatePieces(stage, 60, stage->getColorGroup(), f);
            int powerAngle = item.speedup ? rng().range(0, 360) : -1;
            int diamondAngle = item.diamond ? rng().range(0, 360) : -1;

            rng().seed(seed);
            // The argument is a number of floors, not a floor index, so f + 1 builds down to floor
            // f.
            StageInit::expandFloorLevel(stage, f + 1);
            const CPieceGroup& floor = *stage->groups.back();
            ASSERT_EQ(floor.level, f);
            int gotPower = -1, gotDiamond = -1;
            // Slot i stands at 30 * i degrees, so a piece at 90 belongs to slot 3. No frame runs
            // between the build and this reading, so moving pieces have not left their slots.
            std::vector<CPiece::PType> types(12, CPiece::NONE);
            for (const auto& ref : floor.pieces) {
                const CPiece* piece = ref.get();
                // A guard is a child of its piece, not of the floor, so the parent test leaves it
                // out. Otherwise it would overwrite a slot's type.
                if (!piece || piece->gameObject().parent() != &floor.gameObject()) continue;
                // Angles read back from a rotation can be slightly off, so they are rounded first.
                // The remainder folds 359.9, which rounds to 360, back to 0.
                int angle = int(std::lround(piece->gameObject().transform.localEulerAngles().y)) % 360;
                if (piece->getType() == CPiece::POWER)
                    gotPower = angle;
                else if (piece->getType() == CPiece::DIAMOND)
                    gotDiamond = angle;
                else
                    types[size_t(angle / 30)] = piece->getType();
            }
            SCOPED_TRACE("seed " + std::to_string(seed));
            EXPECT_EQ(gotPower, powerAngle);
            EXPECT_EQ(gotDiamond, diamondAngle);
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(types[size_t(i)], slots[size_t(i)] ? slots[size_t(i)]->ptype : CPiece::NONE)
                    << "slot " << i;
        }
    }
}

}  // namespace
