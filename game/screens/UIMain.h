#pragma once
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The main menu: play, the store, the daily sign-in, the settings and sharing the game.
class UIMain : public engine::Behaviour<UIMain> {
public:
    std::string googlePlayUrl;  // the game's store page, sent as the text of a share
    engine::Ref<engine::Text> textDiamond;
    engine::Ref<engine::Text> textLevel;      // the level PLAY starts
    engine::Ref<engine::Text> textBestScore;

    void start() override { refresh(); }
    void update() override { refresh(); }
    void OnBtnPlay();
    void OnBtnShop();
    void OnBtnDaySign();
    void OnBtnConfig();
    void OnBtnShare();
    void remapReferences(const engine::CloneMap& map) override;

private:
    void refresh();
};
