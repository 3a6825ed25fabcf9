/*
 * Tests the pattern catalogue and the steps that turn a pattern into a floor: which candidates a
 * level has, how one is drawn and rotated, how its digits become slots with types, colours and
 * scales, and which controllers the moving pieces get. Several of these steps read the level from
 * GameState and draw from the shared generator. The fixture therefore fills the catalogue and
 * seeds the generator before each test, and restores GameState after it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"
#include "game/flow/GameState.h"
#include "game/levels/StageDefine.h"
#include "game/tower/RotateCtlFan.h"
#include "game/tower/RotateCtlForward.h"

namespace {

class StageDefineTest : public ::testing::Test {
protected:
    StageDefineTest() {
        define.init();
        engine::Random::shared().seed(99);
    }
    ~StageDefineTest() override { GameState::restoreLoadValues(); }
    StageDefine define;
};

TEST_F(StageDefineTest, CandidatesGrowWithTheTensOfLevels) {
    // The list grows at levels 11, 21, 31 and 41, so 10 still has the ten patterns of level 1.
    // Level 0 gets them too, and nothing is added after 41.
    struct Case {
        int level;
        size_t count;
        const char* last;
    } cases[] = {{0, 10, "110022001100"},  {1, 10, "110022001100"},  {10, 10, "110022001100"},
                 {11, 17, "211121112000"}, {21, 33, "111511111100"}, {31, 41, "100111511100"},
                 {41, 46, "511011211011"}, {500, 46, "511011211011"}};
    for (const auto& c : cases) {
        auto list = define.candidates(c.level);
        ASSERT_EQ(list.size(), c.count) << "level " << c.level;
        EXPECT_EQ(*list.back(), c.last);
    }
}

TEST_F(StageDefineTest, TheLastCandidateIsNeverDrawn) {
    GameState::level = 5;
    std::set<std::string> drawn;
    for (int i = 0; i < 3000; ++i) {
        auto slots = define.getDefinedPiceces(nullptr, {});
        ASSERT_TRUE(slots);
        std::string digits;
        // Only the type goes into the digit, and a missing slot counts as 0.
        for (const auto& s : *slots) digits += char('0' + (s ? int(s->ptype) : 0));
        // Undo the turn: the canonical form is the smallest rotation.
        std::string best = digits;
        // All twelve turns of a layout share one smallest string, so each pattern leaves a single
        // entry: 110000000000 and its turns all become 000000000011.
        for (int a = 1; a < 12; ++a) best = std::min(best, StageDefine::rotated(digits, a));
        drawn.insert(best);
    }
    // With 3000 draws over nine patterns, one left out by chance is practically impossible.
    EXPECT_EQ(drawn.size(), 9u) << "nine of the ten key-1 patterns";
    std::string last = "110022001100", lastCanonical = last;
    for (int a = 1; a < 12; ++a) lastCanonical = std::min(lastCanonical, StageDefine::rotated(last, a));
    EXPECT_FALSE(drawn.contains(lastCanonical));
}

TEST_F(StageDefineTest, RotationTurnsTheLayoutByWholeSlots) {
    // A turn of a moves the first a digits to the end: 111111000000 by 1 becomes 111110000001. A
    // short pattern is filled with zeros to twelve first, so 1101 by 2 becomes 010000000011.
    struct Case {
        const char* pattern;
        int a;
        const char* expected;
    } cases[] = {{"111111000000", 1, "111110000001"},
                 {"111111000000", 6, "000000111111"},
                 {"110011001100", 1, "100110011001"},
                 {"110011001100", 3, "011001100110"},
                 {"1101", 2, "010000000011"}};
    for (const auto& c : cases) EXPECT_EQ(StageDefine::rotated(c.pattern, c.a), c.expected);
}

TEST_F(StageDefineTest, ADrawOfZeroHandsBackTheSameString) {
    const std::string pattern = "1101";  // short: an unturned pattern stays short
    bool sawSame = false, sawTurned = false;
    for (int i = 0; i < 200 && !(sawSame && sawTurned); ++i) {
        // Declared outside the call so that a reference to the turned text stays valid while out
        // is read.
        std::string storage;
        const std::string& out = StageDefine::randomRotate(pattern, storage);
        // Compares addresses, not text: an unturned pattern must be the caller's own string, with
        // no copy made.
        if (&out == &pattern) sawSame = true;
        else {
            sawTurned = true;
            EXPECT_EQ(out.size(), 12u);
        }
    }
    EXPECT_TRUE(sawSame && sawTurned);
}

TEST_F(StageDefineTest, DigitsBecomeSlotsAndScalesFollowTypeAndMotion) {
    GameState::level = 30;
    ColorGroup colors;
    colors.safeFloor = {0, 1, 0, 1};
    colors.deadFloor = {1, 0, 0, 1};
    bool sawDeadMoving = false, sawSafeMoving = false;
    // The digit 5 draws its type, so the floor is built many times until both a dead and a safe
    // moving piece have turned up.
    for (int i = 0; i < 50; ++i) {
        auto slots = StageDefine::convPattern2Pieces(nullptr, "1234509", colors);
        // Scales are set in a separate step after the conversion, from the type and from whether
        // the slot has a controller.
        StageDefine::changePiceceScale(slots);
        ASSERT_EQ(slots.size(), 12u);
        for (const auto& s : slots) ASSERT_TRUE(s) << "every slot gets a record, gaps included";
        EXPECT_EQ(slots[0]->ptype, CPiece::SAFE);
        EXPECT_EQ(slots[0]->color, colors.safeFloor);
        EXPECT_FLOAT_EQ(slots[0]->scale, 1.0f);
        EXPECT_EQ(slots[1]->ptype, CPiece::DEAD);
        EXPECT_EQ(slots[1]->color, colors.deadFloor);
        EXPECT_FLOAT_EQ(slots[1]->scale, 1.02f);
        EXPECT_TRUE(slots[2]->vdead && slots[2]->ptype == CPiece::SAFE);
        EXPECT_TRUE(slots[3]->vdead && slots[3]->ptype == CPiece::DEAD);
        const auto& moving = *slots[4];
        ASSERT_TRUE(moving.ctl);
        EXPECT_FLOAT_EQ(moving.scale, moving.ptype == CPiece::DEAD ? 1.02f : 0.98f);
        sawDeadMoving |= moving.ptype == CPiece::DEAD;
        sawSafeMoving |= moving.ptype == CPiece::SAFE;
        // Slot 5 comes from the digit 0 and slot 6 from 9, which has no meaning and becomes a gap.
        // Slots 7 to 11 lie past the end of the seven digits.
        for (int gap : {5, 6, 7, 11}) EXPECT_EQ(slots[size_t(gap)]->ptype, CPiece::NONE) << "slot " << gap;
    }
    EXPECT_TRUE(sawDeadMoving && sawSafeMoving);
}

TEST_F(StageDefineTest, ControllersAreFansBelowFiftyAndEitherKindFromFifty) {
    int forwards = 0, fans = 0;
    for (int i = 0; i < 400; ++i) {
        auto below = StageDefine::buildRandomRotateCtl(49);
        auto* fan = dynamic_cast<RotateCtlFan*>(below.get());
        ASSERT_NE(fan, nullptr);
        // The speed is 30 times a factor from 1 to 1.5. curSpeed keeps the 30 it was constructed
        // with, since the drawn speed is set afterwards.
        EXPECT_GE(fan->speed, 30);
        EXPECT_LE(fan->speed, 45);
        EXPECT_EQ(fan->curSpeed, 30);
        // The start is drawn as a whole number below 270, which leaves room for an arc of at least
        // 30 degrees before 360.
        EXPECT_EQ(fan->start, float(int(fan->start)));
        EXPECT_LT(fan->start, 270);
        EXPECT_GE(fan->end - fan->start, 30);
        EXPECT_LE(fan->end, 360);

        auto above = StageDefine::buildRandomRotateCtl(50);
        if (auto* fwd = dynamic_cast<RotateCtlForward*>(above.get())) {
            ++forwards;
            // The sign gives the direction, so only the size is checked: 20 times a factor from 1
            // to 1.5.
            EXPECT_GE(std::abs(fwd->speed), 20);
            EXPECT_LE(std::abs(fwd->speed), 30);
        } else {
            ++fans;
        }
    }
    // 400 even draws give about 200 of each kind with a standard deviation of 10, so 150 is five
    // deviations below.
    EXPECT_GT(forwards, 150);
    EXPECT_GT(fans, 150);
}

}  // namespace
