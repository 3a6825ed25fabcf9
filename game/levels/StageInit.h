#pragma once
#include "game/flow/ColorGroup.h"
#include "game/tower/CPieceGroup.h"

class CStage;

// Builds a tower's floors from the top down, on demand.
class StageInit {
public:
    static void expandFloorLevel(CStage* stage, int toLevel);
    static int getLevelVGuardMaxNum(int level);
    static int getLevelMoveGuardMaxNum(int level);
    static void getHoleDeadSafe(int level, int& holes, int& deads, int& safes);

    // The steps below are public so tests can pin them; the tower only calls expandFloorLevel.
    static void initStageData(CStage* stage, int totalFloorCount);
    static CPieceGroup::Slots generatePieces(CStage* stage, int diffcultLevel, const ColorGroup& colorGroup, int curFloor);
    static CPieceGroup::Slots genRandomPieces(CStage* stage, int diffcultLevel, const ColorGroup& colorGroup, int curFloor);
    static std::shared_ptr<RotateCtl> createRandomRotateCtl(int level);
};
