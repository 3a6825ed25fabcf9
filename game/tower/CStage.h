#pragma once
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/ColorGroup.h"
#include "game/tower/CPieceGroup.h"

class StageDefine;
struct StageData;

// The tower of one game: its live floors, how far it is built and how far broken.
class CStage final : public engine::Behaviour<CStage> {
public:
    std::shared_ptr<StageDefine> stageDefine;
    engine::Ref<engine::GameObject> prefebPieceGroup;
    std::vector<engine::Ref<CPieceGroup>> groups;  // live floors, top first
    ColorGroup colorGroup;
    int destroyedFloorLevel = -1;
    int createFloorLevel = -1;
    std::shared_ptr<StageData> data;
    engine::Ref<engine::GameObject> targetFloor;

    // The template carries no floors; a copy starts a tower of its own.
    CStage() = default;
    CStage(const CStage& other);

    void init(const ColorGroup& group);
    void expandLevel(int toLevel);
    CPieceGroup* newPieceGroup(float height);
    const ColorGroup& getColorGroup() const { return colorGroup; }
    int getDestroyedFloorLevel() const { return destroyedFloorLevel; }
    int getCreateFloorLevel() const { return createFloorLevel; }
    void setCreateFloorLevel(int level) { createFloorLevel = level; }
    StageDefine* getStageDefine();
    int destroyPieceGroup(float limitHeight);
    void destoryAllUpLevel(int upLevel);
    void resetTargetFloorRotation();

    void remapReferences(const engine::CloneMap& map) override;

private:
    bool isTargetFloor(const CPieceGroup& floor) const;
};
