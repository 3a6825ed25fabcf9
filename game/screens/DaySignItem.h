#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

// One cell of the seven-day sign-in calendar: draws itself from the profile every frame and pays
// its prize when taken. The calendar's state lives in the profile (daySign, preDaySign), never here;
// a prize whose diamonds are still flying is owed by the screen manager, so closing the screen or
// the game before they land never loses it.
class DaySignItem : public engine::Behaviour<DaySignItem> {
public:
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> objOver;
    engine::Ref<engine::GameObject> objActive;
    engine::Ref<engine::GameObject> objDiamond1;
    engine::Ref<engine::GameObject> objDiamond2;
    engine::Ref<engine::GameObject> objDiamond3;
    engine::Ref<engine::GameObject> objDiamond4;
    engine::Ref<engine::GameObject> objInactive;
    engine::Ref<engine::GameObject> btnSign;
    engine::Ref<engine::Text> txtPrize;
    engine::Ref<engine::Text> txtDay;
    int day = 1;

    void update() override;

    // The day that may be taken next; starts a new cycle once all seven are taken.
    int nextSignDay();
    void updateShow();
    void OnBtnTakePrize();

    void remapReferences(const engine::CloneMap& map) override;

private:
    int prize() const;
    engine::GameObject* prizePicture() const;
};
