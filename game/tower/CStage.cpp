/*
 * Keeps the tower's live floors, breaks those the ball has passed or smashed and asks StageInit to
 * build ahead. Both breaking methods walk groups from the top, raise GameState::reachFloorLevel,
 * drop the broken floors and then extend the tower to ten levels past the last broken one. The
 * order of groups matters, since each walk stops at the first floor that is out of range.
 */
#include "game/tower/CStage.h"

#include <algorithm>

#include "engine/util/SaturatingAdd.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/GameState.h"
#include "game/levels/StageData.h"
#include "game/levels/StageDefine.h"
#include "game/levels/StageInit.h"

// Copies only the floor prefab and the colours; floors, level counters and stage data keep their
// defaults.
CStage::CStage(const CStage& other)
    : Behaviour(other), prefebPieceGroup(other.prefebPieceGroup), colorGroup(other.colorGroup) {}

void CStage::init(const ColorGroup& group) {
    colorGroup = group;
    expandLevel(10);
}

void CStage::expandLevel(int toLevel) { StageInit::expandFloorLevel(this, toLevel); }

CPieceGroup* CStage::newPieceGroup(float height) {
    engine::GameObject* object = world().instantiate(*prefebPieceGroup, &gameObject());
    object->transform.setLocalScale({1, 1, 1});
    object->transform.setLocalEulerAngles({0, 0, 0});
    object->transform.setLocalPosition({0, height, 0});
    CPieceGroup* floor = object->getComponent<CPieceGroup>();
    floor->colorGroup = colorGroup;
    groups.emplace_back(floor);
    return floor;
}

// Created and initialised on first use, then kept for this tower.
StageDefine* CStage::getStageDefine() {
    if (!stageDefine) {
        stageDefine = std::make_shared<StageDefine>();
        stageDefine->init();
    }
    return stageDefine.get();
}

// Levels count from 0, so with maxFloor 20 the target floor is level 19. Only the NORMAL game type
// has one, and the breaking methods skip it.
bool CStage::isTargetFloor(const CPieceGroup& floor) const {
    return GameState::gameType == GameState::NORMAL && floor.level == GameState::maxFloor - 1;
}

// Breaks the floors above limitHeight and returns how many new levels were passed. With
// reachFloorLevel 4 and floors 5 and 6 broken, each adds 1 and the result is 2.
int CStage::destroyPieceGroup(float limitHeight) {
    int sum = 0;
    std::vector<CPieceGroup*> broken;
    for (const auto& ref : groups) {
        CPieceGroup* floor = ref.get();
        if (!floor || isTargetFloor(*floor)) continue;
        if (floor->transform().localPosition().y <= limitHeight) break;
        floor->destroy();
        if (floor->level > GameState::reachFloorLevel) {
            sum += floor->level - GameState::reachFloorLevel;
            GameState::reachFloorLevel = floor->level;
        }
        broken.push_back(floor);
        destroyedFloorLevel = std::max(destroyedFloorLevel, floor->level);
    }
    // Removed after the walk, because erasing inside it would invalidate the loop's iterators.
    if (!broken.empty())
        std::erase_if(groups, [&](const auto& ref) {
            return std::find(broken.begin(), broken.end(), ref.get()) != broken.end();
        });
    expandLevel(destroyedFloorLevel + 10);
    return sum;
}

// Breaks the floors up to and including upLevel, and scores each newly reached one by the streak,
// capped at 3. From a streak of 0 at GameState::level 2, two new floors add 2 and then 4.
void CStage::destoryAllUpLevel(int upLevel) {
    std::vector<CPieceGroup*> broken;
    for (const auto& ref : groups) {
        CPieceGroup* floor = ref.get();
        if (!floor || isTargetFloor(*floor)) continue;
        if (floor->level > upLevel) break;
        floor->destroy();
        if (floor->level > GameState::reachFloorLevel) {
            GameState::nohitpass += floor->level - GameState::reachFloorLevel;
            GameState::reachFloorLevel = floor->level;
            GameState::score = engine::saturatingAdd(GameState::score, GameState::level * std::min(3, GameState::nohitpass));
        }
        broken.push_back(floor);
    }
    if (!broken.empty())
        std::erase_if(groups, [&](const auto& ref) {
            return std::find(broken.begin(), broken.end(), ref.get()) != broken.end();
        });
    // Set even when no floor was broken, so building continues from the level asked for.
    destroyedFloorLevel = upLevel;
    expandLevel(upLevel + 10);
}

// Sets the world rotation, so the target faces the same way however the tower is turned.
void CStage::resetTargetFloorRotation() {
    if (engine::GameObject* target = targetFloor.get()) target->transform.setEulerAngles({0, 0, 0});
}

void CStage::remapReferences(const engine::CloneMap& map) {
    map.remap(prefebPieceGroup);
    map.remap(targetFloor);
    for (auto& g : groups) map.remap(g);
}
