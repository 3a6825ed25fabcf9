/*
 * Extends a tower to a requested floor. expandFloorLevel is the entry point: its first call for a
 * stage draws the StageData of the whole tower, and later calls reuse it, so the marks for guards,
 * moving pieces and items stay fixed while floors are added. It then appends the floors that do
 * not exist yet. Ordinary floors take their slots from the pattern catalogue or from
 * genRandomPieces, and only the latter reads the guard and moving piece tables.
 */
#include "game/levels/StageInit.h"

#include <algorithm>
#include <utility>

#include "engine/util/Random.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/levels/StageData.h"
#include "game/levels/StageDefine.h"
#include "game/tower/CStage.h"

namespace {

engine::Random& rng() { return engine::Random::shared(); }
const StageConfig& tuning() {
    static const StageConfig defaults;
    return Config::ins ? Config::ins->stage : defaults;
}

// Places up to `budget` marks over floors [1, T - 1), at most two per floor, in 2 * budget draws.
void drawPerFloor(std::vector<int>& perFloor, int& placed, int budget, int totalFloors) {
    // The limit on tries ends the loop even when the floors are full, so placed can stay below
    // budget.
    for (int i = 0; i < 2 * budget && placed < budget; ++i) {
        int f = rng().range(1, totalFloors - 1);
        if (f < 0 || f >= int(perFloor.size())) continue;
        if (perFloor[size_t(f)] <= 1) {
            ++perFloor[size_t(f)];
            ++placed;
        }
    }
}

// A floor outside the table counts as having no marks, which an endless tower relies on once it
// grows past the drawn floors.
int perFloorCount(const std::vector<int>& table, int floor) {
    return floor >= 0 && floor < int(table.size()) ? table[size_t(floor)] : 0;
}

// Swaps each slot with a strictly later one, which makes a single cycle of all twelve: no slot
// keeps the content it had. The fixed bounds need exactly 12 slots.
void sattoloShuffle(CPieceGroup::Slots& slots) {
    for (int i = 0; i <= 10; ++i) std::swap(slots[size_t(i)], slots[size_t(rng().range(i + 1, 12))]);
}

}  // namespace

int StageInit::getLevelVGuardMaxNum(int level) {
    const StageConfig& s = tuning();
    if (level < s.vguardInitLevel) return 0;
    if (level < s.stepVGuardLevel) return s.vguardInitNum;
    // With the defaults the limit of 20 is first reached at 39: 4 + 2 * 8.
    return std::min(s.vguardNumLimit, s.vguardInitNum + s.stepVGuardNum * (level - s.stepVGuardLevel));
}

int StageInit::getLevelMoveGuardMaxNum(int level) {
    const StageConfig& s = tuning();
    if (level < s.moveHGuardInitLevel) return 0;
    if (level < s.stepMoveHGuardLevel) return s.moveHGuardInitNum;
    // With the defaults the limit of 20 is first reached at 40: 2 + 2 * 9.
    return std::min(s.hguardNumLimit, s.moveHGuardInitNum + s.stepMoveHGuardNum * (level - s.stepMoveHGuardLevel));
}

// Splits the twelve slots. Holes are 2 to 5 and deads at most 5, so at least 2 safe slots remain.
// Level 45 gives 45 / 30 + 3 = 4, an excluded bound, so 1 to 3 deads.
void StageInit::getHoleDeadSafe(int level, int& holes, int& deads, int& safes) {
    holes = rng().range(2, 6);
    deads = rng().range(1, std::min(level / 30 + 3, 6));
    if (holes + deads >= 10) deads = 10 - holes;
    safes = 12 - holes - deads;
}

void StageInit::initStageData(CStage* stage, int totalFloorCount) {
    const int T = totalFloorCount;
    auto data = std::make_shared<StageData>();
    stage->data = data;
    // One entry per floor number up to T, so a floor indexes the table directly; a negative T
    // still leaves one entry.
    data->vguardFloorNum.assign(size_t(std::max(0, T) + 1), 0);
    data->moveHGuardFloorNum.assign(size_t(std::max(0, T) + 1), 0);

    // The caps are looked up by the floor count T. Floor 0 and the last floor, T - 1, lie outside
    // the draw and get no marks.
    drawPerFloor(data->vguardFloorNum, data->vguardNum, getLevelVGuardMaxNum(T), T);
    drawPerFloor(data->moveHGuardFloorNum, data->moveHGuardNum, getLevelMoveGuardMaxNum(T), T);

    const StageConfig& s = tuning();
    // With the defaults level 25 gives 1 + 1 * 2 = 3, and the limit of 4 holds from level 30.
    int speedups = std::min(s.itemSpeedupInitNum + s.itemSpeedupStepNum * (GameState::level / 10), s.itemSpeedupNumLimit);
    // The set absorbs a floor drawn twice and no extra draw replaces it, so there may be fewer
    // items than speedups.
    for (int i = 0; i < speedups && int(data->itemSpeedupFloor.size()) < speedups; ++i)
        data->itemSpeedupFloor.insert(rng().range(4, T - 1));
    data->itemDiamondFloor.insert(rng().range(1, T - 1));
}

CPieceGroup::Slots StageInit::generatePieces(CStage* stage, int diffcultLevel, const ColorGroup& colorGroup, int curFloor) {
    // Below level 50 the catalogue is tried each time; from 50 on one floor in four skips it. If
    // the catalogue yields nothing, the random floor takes over.
    if (GameState::level < 50 || rng().range(0, 4) != 0) {
        if (auto slots = stage->getStageDefine()->getDefinedPiceces(stage, colorGroup)) return std::move(*slots);
    }
    return genRandomPieces(stage, diffcultLevel, colorGroup, curFloor);
}

CPieceGroup::Slots StageInit::genRandomPieces(CStage* stage, int diffcultLevel, const ColorGroup& colorGroup, int curFloor) {
    int holes, deads, safes;
    getHoleDeadSafe(diffcultLevel, holes, deads, safes);

    CPieceGroup::Slots slots(12);
    for (int i = 0; i < safes + deads && i < 12; ++i) {
        CPieceGroup::Pieces& p = slots[size_t(i)].emplace();
        bool safe = i < safes;
        p.ptype = safe ? CPiece::SAFE : CPiece::DEAD;
        p.color = safe ? colorGroup.safeFloor : colorGroup.deadFloor;
    }
    // Mixes the kinds before guards go to the lowest slots; otherwise those slots would all be
    // safe pieces.
    sattoloShuffle(slots);

    const StageData& data = *stage->data;
    // A hole among the first slots uses up its mark, so the floor may get fewer guards than the
    // table says.
    for (int i = 0; i < perFloorCount(data.vguardFloorNum, curFloor) && i < 12; ++i)
        if (slots[size_t(i)]) slots[size_t(i)]->vdead = true;
    // Moves the guards away from the low slots, which the moving pieces are about to take.
    sattoloShuffle(slots);

    // In place and in slot order: a guard cleared earlier no longer clears its neighbours.
    for (int i = 0; i < 12; ++i) {
        if (!slots[size_t(i)] || !slots[size_t(i)]->vdead) continue;
        // Surviving guards end up at least three slots apart around the ring: guards in 0 and 2
        // leave only 0. Adding 12 keeps the index from going negative, so slot 0 with offset -2
        // checks slot 10.
        for (int offset : {-1, -2, 1, 2}) {
            auto& neighbour = slots[size_t((i + offset + 12) % 12)];
            if (neighbour && neighbour->vdead) neighbour->vdead = false;
        }
    }

    for (int i = 0; i < perFloorCount(data.moveHGuardFloorNum, curFloor) && i < 12; ++i)
        if (slots[size_t(i)]) slots[size_t(i)]->ctl = createRandomRotateCtl(GameState::level);

    for (auto& slot : slots)
        if (slot && slot->ptype == CPiece::DEAD) slot->scale = 1.02f;
    for (auto& slot : slots)
        if (slot && slot->ptype == CPiece::SAFE && slot->ctl) slot->scale = 0.98f;

    int empty = int(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return !s; }));
    if (empty <= 1) {
        slots[size_t(rng().range(0, 12))].reset();
        slots[size_t(rng().range(0, 12))].reset();
    }
    return slots;
}

std::shared_ptr<RotateCtl> StageInit::createRandomRotateCtl(int level) { return StageDefine::buildRandomRotateCtl(level); }

// Builds the floors below toLevel, which is itself excluded. The stored floor level is the last
// one built: with 9 stored, toLevel 12 adds floors 10 and 11 and stores 11, so a repeated call
// does nothing.
void StageInit::expandFloorLevel(CStage* stage, int toLevel) {
    if (!stage->data) initStageData(stage, GameState::maxFloor);
    bool endless = GameState::gameType == GameState::ENDLESS;
    int diffcultLevel;
    if (endless) {
        // Difficulty follows the requested floor, and all floors built in one call share it.
        diffcultLevel = toLevel / 5;
    } else {
        diffcultLevel = GameState::level;
        toLevel = std::min(toLevel, GameState::maxFloor);
    }
    int c = stage->getCreateFloorLevel();
    if (c + 1 >= toLevel) return;
    ColorGroup colorGroup = stage->getColorGroup();
    const float floorGap = tuning().floorGap;
    const StageData& data = *stage->data;

    for (int f = c + 1; f < toLevel; ++f) {
        CPieceGroup* floor = stage->newPieceGroup(-floorGap * float(f));
        floor->init(f, GameState::hue);
        // Only floors 0, 4, 8 and so on keep the cylinder height they have after init.
        if ((f & 3) != 0) floor->setCylinderHeight(0);
        if (f == 0) {
            // The top floor has nine safe pieces and three empty slots, with no deadly piece,
            // guard or item.
            CPieceGroup::Slots first(12);
            for (int i = 0; i < 9; ++i) {
                CPieceGroup::Pieces& p = first[size_t(i)].emplace();
                p.ptype = CPiece::SAFE;
                p.color = colorGroup.safeFloor;
            }
            floor->addFloor(first);
        } else if (!endless && f == GameState::maxFloor - 1) {
            stage->targetFloor = engine::Ref<engine::GameObject>(floor->setTarget());
        } else {
            floor->addFloor(generatePieces(stage, diffcultLevel, colorGroup, f));
            if (data.itemSpeedupFloor.contains(f)) floor->addPower(rng().range(0, 360));
            if (data.itemDiamondFloor.contains(f)) floor->addDiamond(rng().range(0, 360));
        }
    }
    if (c < toLevel - 1) stage->setCreateFloorLevel(toLevel - 1);
}
