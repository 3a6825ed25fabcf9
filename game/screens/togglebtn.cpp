/*
 * Holds an on/off state that each click flips, shows it by swapping the sprite and reports it
 * through callback.
 */
#include "game/screens/togglebtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/profile/PlayerData.h"

void togglebtn::start() {
    if (PlayerData::ins) curActive = PlayerData::ins->data.musicOn;
    image = gameObject().getComponent<engine::Image>();
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        button->onClick.push_back([this] {
            curActive = !curActive;
            updateShow();
        });
    }
    // This reports the starting state too, so a callback set before start() hears the profile's
    // music setting first.
    updateShow();
}

void togglebtn::setActive(bool on) {
    curActive = on;
    updateShow();
}

void togglebtn::updateShow() {
    if (engine::Image* picture = image.get()) picture->sprite = curActive ? active : inactive;
    if (callback) callback(curActive);
}
