#include "game/screens/UIGame.h"

#include <string>

#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"

void UIGame::update() {
    if (auto* best = textBestScore.get())
        best->text =
            std::string("BEST:") + std::to_string(PlayerData::ins ? PlayerData::ins->data.bestScore : 0);
    if (auto* level = textCurLevel.get())
        level->text = std::string("LEVEL ") + std::to_string(GameState::level);
    if (auto* s = score.get()) s->text = std::to_string(GameState::score);
    if (auto* bar = progress.get()) bar->setValueWithoutNotify(GameState::progress);
    if (auto* floors = textFloors.get()) floors->text = "FLOORS " + std::to_string(floorsPassed());
}

int UIGame::floorsPassed() {
    const Scene* s = GameUI::ins ? GameUI::ins->scene.get() : nullptr;
    const CStage* tower = s ? s->activeStage.get() : nullptr;
    return tower ? tower->getDestroyedFloorLevel() + 1 : 0;
}

void UIGame::OnBtnPause() {
    // Once the level has ended there is nothing to pause: its own screen is on the way, and a
    // pause then would let it open over the main menu.
    if (GameState::finished) return;
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelPause.get());
}

void UIGame::remapReferences(const engine::CloneMap& map) {
    map.remap(textCurLevel);
    map.remap(score);
    map.remap(progress);
    map.remap(textBestScore);
    map.remap(textFloors);
}
