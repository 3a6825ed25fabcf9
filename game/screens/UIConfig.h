#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace platform {
class LastGameCopy;
}

// The settings screen: sound effects, music and drag sensitivity, written to the profile the
// moment they change. The widgets read the profile only the first time the screen opens; after
// that they keep their own state, which only these handlers change.
class UIConfig : public engine::Behaviour<UIConfig> {
public:
    engine::Ref<engine::Toggle> btnEffectOn;
    engine::Ref<engine::Toggle> btnMusicOn;
    engine::Ref<engine::Slider> sensitivity;
    platform::LastGameCopy* lastGameCopy = nullptr;  // the platform's, where it has one

    void start() override;
    void OnBtnClose();
    void OnBtnEffectOn(const engine::Toggle& btn);
    void OnBtnMusicOn(const engine::Toggle& btn);
    void OnSliderSensitivity();
    void OnBtnCopyLastGame();
    void remapReferences(const engine::CloneMap& map) override;
};
