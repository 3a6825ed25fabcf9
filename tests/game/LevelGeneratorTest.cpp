/*
 * Tests the level generator from two sides: its tuning functions against worked values, and whole
 * towers against the rules they must keep. The towers come from TowerReport as JSON. digitsOf
 * turns a floor back into pattern digits and matchesUpToRotation looks for them among the level's
 * candidates; a floor without a match is taken as random and held to looser rules. Seeds make the
 * failures repeatable, and they appear in the trace or the request.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/TowerReport.h"
#include "game/levels/StageDefine.h"
#include "game/levels/StageInit.h"
#include "tests/game/TowerFixture.h"

namespace {

using json = nlohmann::ordered_json;

// The cases sit at the steps of both budgets: 10 floors allow no guards and 11 allow four, while
// moving pieces start at 21. Both are at 20 by 49 floors and still there at 101.
TEST(LevelGeneratorTuningTest, GuardAndMovingBudgetsFollowTheFloorCount) {
    struct Case {
        int floors, guards, moving;
    } cases[] = {{10, 0, 0}, {11, 4, 0}, {21, 4, 2}, {31, 4, 2}, {33, 8, 6}, {37, 16, 14}, {49, 20, 20}, {101, 20, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(StageInit::getLevelVGuardMaxNum(c.floors), c.guards) << c.floors;
        EXPECT_EQ(StageInit::getLevelMoveGuardMaxNum(c.floors), c.moving) << c.floors;
    }
}

// The three counts share the twelve slots, so one more dead piece means one hole or safe piece
// fewer.
TEST(LevelGeneratorTuningTest, HolesDeadsAndSafesStayInTheirRanges) {
    engine::Random::shared().seed(5);
    struct Case {
        int level, maxDeads;
    } cases[] = {{0, 2}, {29, 2}, {30, 3}, {60, 4}, {90, 5}, {500, 5}};
    for (const auto& c : cases) {
        int seenMax = 0;
        for (int i = 0; i < 500; ++i) {
            int holes, deads, safes;
            StageInit::getHoleDeadSafe(c.level, holes, deads, safes);
            ASSERT_GE(holes, 2);
            ASSERT_LE(holes, 5);
            ASSERT_GE(deads, 1);
            ASSERT_GE(safes, 2);
            ASSERT_EQ(holes + deads + safes, 12);
            seenMax = std::max(seenMax, deads);
        }
        // The cap must be reached, not just respected. The cases follow 2 + level / 30 in whole
        // numbers, up to 5: level 29 gives 2, level 60 gives 4 and level 500 gives 5.
        EXPECT_EQ(seenMax, c.maxDeads) << "level " << c.level;
    }
}

// 33 is 4 * 8 + 1 and 101 is 4 * 25 + 1. The last floor therefore has a number divisible by four,
// such as 32 in a tower of 33.
TEST(FloorCountTest, OneMoreThanAMultipleOfFourAndCapped) {
    struct Case {
        int level, floors;
    } cases[] = {{1, 33}, {2, 33}, {3, 37}, {10, 49}, {34, 97}, {35, 101}, {500, 101}};
    for (const auto& c : cases) EXPECT_EQ(GameState::floorCountForLevel(c.level), c.floors) << c.level;
}

// A floor as pattern digits; moving pieces are 5 whatever their kind, as the pattern wrote them.
std::string digitsOf(const json& floor) {
    // The controller is looked at before the type, so a guard on a moving piece does not show in
    // the digits.
    std::string out;
    for (const auto& slot : floor["slots"]) {
        if (slot.is_null()) out += '0';
        else if (!slot["ctl"].is_null()) out += '5';
        else if (slot["type"] == "SAFE") out += slot["guard"].get<bool>() ? '3' : '1';
        else out += slot["guard"].get<bool>() ? '4' : '2';
    }
    return out;
}

bool matchesUpToRotation(const std::string& floor, const std::string& pattern) {
    for (int a = 0; a < 12; ++a)
        if (StageDefine::rotated(pattern, a) == floor) return true;
    return false;
}

// Counts the pairs of guards less than three slots apart. It reads the slots and not the digits,
// since the digit 5 hides a guard.
int guardSpacingViolations(const json& floor) {
    std::vector<int> guards;
    for (int i = 0; i < 12; ++i)
        if (const auto& s = floor["slots"][size_t(i)]; !s.is_null() && s["guard"].get<bool>()) guards.push_back(i);
    int bad = 0;
    for (size_t a = 0; a < guards.size(); ++a)
        for (size_t b = a + 1; b < guards.size(); ++b) {
            int d = std::abs(guards[a] - guards[b]);
            // The shorter way round the ring counts: slots 0 and 11 differ by 11 but are only 1
            // apart, while slots 0 and 3 are just far enough.
            if (std::min(d, 12 - d) < 3) ++bad;
        }
    return bad;
}

// Checks one whole tower. floorsWanted is read only for an endless tower; a normal one must have
// exactly its maxFloor floors.
void checkTower(const json& tower, int level, bool endless, int floorsWanted) {
    SCOPED_TRACE("level " + std::to_string(level) + (endless ? " endless" : ""));
    StageDefine define;
    define.init();
    // Endless towers draw from the candidates of level 0, whatever floor they have reached.
    auto allowed = define.candidates(endless ? 0 : level);
    allowed.pop_back();  // never drawn
    const json& floors = tower["floors"];
    int T = tower["maxFloor"];
    ASSERT_EQ(int(floors.size()), endless ? floorsWanted : T);
    // Floor 0 is fixed: nine safe slots and then a gap of three.
    EXPECT_EQ(digitsOf(floors[0]), "111111111000");
    int diamonds = 0;
    for (int f = 0; f < int(floors.size()); ++f) {
        const json& floor = floors[size_t(f)];
        ASSERT_EQ(floor["level"], f);
        // Only every fourth floor carries a piece of the column; the others report a height of 0.
        EXPECT_EQ(floor["cylinderHeight"].get<double>(), f % 4 == 0 ? 1.0 : 0.0) << "floor " << f;
        bool isTarget = !endless && f == T - 1;
        EXPECT_EQ(floor["target"].get<bool>(), isTarget);
        if (!floor["diamond"].is_null()) ++diamonds;
        if (!endless) {
            // A speed-up may not appear on the first four floors and a diamond may not appear on
            // floor 0. Neither may appear on the target floor.
            EXPECT_TRUE(floor["power"].is_null() || (f >= 4 && f < T - 1)) << "power on floor " << f;
            EXPECT_TRUE(floor["diamond"].is_null() || (f >= 1 && f < T - 1)) << "diamond on floor " << f;
        }
        // The start floor and the target do not come from the catalogue, so the pattern rules
        // below do not apply to them.
        if (f == 0 || isTarget) continue;
        std::string digits = digitsOf(floor);
        bool fromCatalogue = false;
        for (const std::string* p : allowed) fromCatalogue |= matchesUpToRotation(digits, *p);
        if (level < 50 || endless) {
            EXPECT_TRUE(fromCatalogue) << "floor " << f << " " << digits;
        } else if (!fromCatalogue) {
            EXPECT_GE(std::count(digits.begin(), digits.end(), '0'), 2) << "random floor " << f << " " << digits;
            EXPECT_EQ(guardSpacingViolations(floor), 0) << "random floor " << f << " " << digits;
        }
    }
    if (!endless) {
        EXPECT_EQ(diamonds, 1);
    }
}

// Levels 10 and 11 lie on either side of a growth in the candidates, and 50 is where random floors
// begin.
TEST(LevelGeneratorPropertyTest, TowersAcrossSeedsAndLevels) {
    ContentData content = testContent();
    for (int level : {1, 10, 11, 21, 35, 50, 60, 100}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            TowerReport::Request request;
            request.level = level;
            request.seed = seed;
            checkTower(TowerReport::build(content, request), level, false, 0);
        }
    }
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        TowerReport::Request request;
        request.endless = true;
        request.seed = seed;
        request.floors = 45;
        checkTower(TowerReport::build(content, request), 0, true, 45);
    }
}

TEST(LevelGeneratorPropertyTest, RandomFloorsAppearFromLevelFiftyOnly) {
    ContentData content = testContent();
    auto randomFloors = [&](int level) {
        StageDefine define;
        define.init();
        auto allowed = define.candidates(level);
        int count = 0;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            TowerReport::Request request{level, false, seed, 30};
            json tower = TowerReport::build(content, request);
            for (const auto& floor : tower["floors"]) {
                // The start floor and the target match no candidate by design and would be counted
                // as random.
                if (floor["level"] == 0 || floor["target"].get<bool>()) continue;
                bool known = false;
                for (const std::string* p : allowed) known |= matchesUpToRotation(digitsOf(floor), *p);
                count += !known;
            }
        }
        return count;
    };
    EXPECT_EQ(randomFloors(49), 0);
    // A level 60 tower has 101 floors, 99 of them counted. Five towers give 495, a quarter of
    // which is about 124, so 30 leaves a wide margin.
    EXPECT_GT(randomFloors(60), 30) << "about one floor in four of 5 x 99";
}

TEST(LevelGeneratorPropertyTest, SameSeedSameTowerAndNoSeedDiffers) {
    ContentData content = testContent();
    TowerReport::Request request{60, false, 77, 30};
    EXPECT_EQ(TowerReport::build(content, request), TowerReport::build(content, request));
    // Without a seed two builds in a row must differ, so a build may not fall back on a fixed one.
    request.seed.reset();
    EXPECT_NE(TowerReport::build(content, request).dump(), TowerReport::build(content, request).dump());
}

}  // namespace
