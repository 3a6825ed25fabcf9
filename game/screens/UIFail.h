#pragma once
#include "engine/core/CloneMap.h"
#include "game/ads/AdsHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The fail screen: for a few seconds the failed game can be continued, paid with a continue
// token while any is left, else with a rewarded video; or restarted, or left.
class UIFail : public engine::Behaviour<UIFail> {
public:
    engine::Ref<engine::Text> textCurLevel;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Text> txtProgress;  // whole seconds left to continue
    engine::Ref<engine::Slider> sliderLeftTime;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::GameObject> cure;  // shown while a continue token is left
    engine::Ref<engine::GameObject> videoMark;  // shown while a continue plays a video instead
    engine::Ref<engine::Text> txtHowFar;        // the progress bar's label, "62%"
    engine::Ref<engine::Text> txtSecondsLeft;   // the countdown bar's label, "4 s"
    float leftTime = 0;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

    // On every fail, before the screen is pushed.
    void resetLeftTime();
    void OnBtnContinue();
    void OnBtnRestart();
    void OnBtnHome();
    void OnBtnShop();
    void OnBtnConfig();

private:
    // Made at the first video a continue asks for, then reused; it acts on the screen manager.
    AdsHelper::Finish videoDone_;
};
