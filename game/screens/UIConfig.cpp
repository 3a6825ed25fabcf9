/*
 * Copies the profile's three settings into the widgets once, in start; after that each handler
 * copies its own widget's new value back into the profile in memory. Both directions go through
 * PlayerData::ins and do nothing while it is null.
 */
#include "game/screens/UIConfig.h"

#include <cmath>

#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "platform/LastGameCopy.h"

void UIConfig::start() {
    if (!PlayerData::ins) return;
    const PlayerData::Data& data = PlayerData::ins->data;
    // Setting a widget may call its handler, which writes the same value back.
    if (auto* s = sensitivity.get()) s->setValue(float(data.mouseSensitivity));
    if (auto* t = btnEffectOn.get()) t->setIsOn(data.effectOn);
    if (auto* t = btnMusicOn.get()) t->setIsOn(data.musicOn);
}

void UIConfig::OnBtnClose() {
    if (GameUI::ins) GameUI::ins->popUi();
}

void UIConfig::OnBtnEffectOn(const engine::Toggle& btn) {
    if (PlayerData::ins) PlayerData::ins->data.effectOn = btn.isOn;
}

void UIConfig::OnBtnMusicOn(const engine::Toggle& btn) {
    if (PlayerData::ins) PlayerData::ins->data.musicOn = btn.isOn;
}

void UIConfig::OnSliderSensitivity() {
    // The slider holds a float and the profile a whole number, so the fraction is dropped toward
    // zero: 3.9 is stored as 3.
    if (auto* s = sensitivity.get(); s && PlayerData::ins)
        PlayerData::ins->data.mouseSensitivity = int32_t(std::trunc(s->value));
}

void UIConfig::OnBtnCopyLastGame() {
    if (lastGameCopy) lastGameCopy->copy();
}

void UIConfig::remapReferences(const engine::CloneMap& map) {
    map.remap(btnEffectOn);
    map.remap(btnMusicOn);
    map.remap(sensitivity);
}
