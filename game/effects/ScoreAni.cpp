/*
 * Drives a short-lived score text: init fills in the text, colour and place and triggers the
 * animation, onEnable starts the one-second life, and update moves it upwards.
 */
#include "game/effects/ScoreAni.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

void ScoreAni::init(int score, const engine::Color& col, const engine::Vec3& startPos) {
    rectTransform = &transform();
    animator = gameObject().getComponent<engine::Animator>();
    show = gameObject().getComponent<engine::Text>();
    rectTransform->setLocalPosition(startPos);
    if (auto* a = animator.get()) a->setTrigger("play");
    if (auto* text = show.get()) {
        // Formatted in place: string concatenation trips GCC 12's false -Wrestrict at -O2.
        char shown[16];
        // The longest 32-bit value, "+-2147483648", takes 13 bytes with its terminator, so it
        // fits.
        std::snprintf(shown, sizeof shown, "+%d", score);
        text->text = shown;
        text->color = col;
    }
}

void ScoreAni::onEnable() {
    // Being switched off and on again must not start a second timer.
    if (timerStarted_) return;
    timerStarted_ = true;
    startSequence().wait(1.0f).then([this] { world().destroy(&gameObject()); });
}

void ScoreAni::update() {
    engine::Vec3 p = transform().localPosition();
    // Scaling by frame time makes the climb about 150 units in its second, whatever the frame
    // rate.
    p.y += moveSpeed * world().deltaTime();
    transform().setLocalPosition(p);
}

void ScoreAni::remapReferences(const engine::CloneMap& map) {
    map.remap(animator);
    map.remap(show);
}
