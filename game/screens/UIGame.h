#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The in-game display: level, score, best score and progress, refreshed every frame.
class UIGame : public engine::Behaviour<UIGame> {
public:
    engine::Ref<engine::Text> textCurLevel;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Text> textBestScore;
    engine::Ref<engine::Text> textFloors;  // an endless game's floors passed

    void update() override;
    void OnBtnPause();
    void remapReferences(const engine::CloneMap& map) override;

private:
    static int floorsPassed();
};
