/*
 * Counts each frame first and then sets the idle count back to 0 if the tower or its destroyed
 * floor level changed, so a frame that brought progress ends at 0.
 */
#include "session/ProgressWatch.h"

#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"

void ProgressWatch::restart(bool screensCount) {
    *this = ProgressWatch();
    screensCount_ = screensCount;
}

void ProgressWatch::frameRan(const Scene* scene) {
    const bool inPlay = !GameState::finished && !(GameUI::ins && GameUI::ins->hasPopUi());
    if (screensCount_ || inPlay) ++idleFrames_;
    ++framesOnTower_;
    const CStage* tower = scene ? scene->activeStage.get() : nullptr;
    // Losing the tower (null) is a change too.
    if (tower != tower_) {
        tower_ = tower;
        framesOnTower_ = 0;
        idleFrames_ = 0;
    }
    if (tower && tower->getDestroyedFloorLevel() != brokenFloor_) {
        brokenFloor_ = tower->getDestroyedFloorLevel();
        idleFrames_ = 0;
    }
}
