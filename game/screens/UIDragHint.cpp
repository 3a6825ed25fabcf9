/*
 * Each frame, update compares the tower's angle with the last frame's to learn whether the player
 * has turned it, then shows or hides the hint and moves its hand. needed_ carries that result from
 * one try to the next, while turnedThisTry_ and lastAngle_ belong to the current try.
 */
#include "game/screens/UIDragHint.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/ExactMath.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"

namespace {
const CStage* towerInPlay() {
    const Scene* s = GameUI::ins ? GameUI::ins->scene.get() : nullptr;
    return s ? s->activeStage.get() : nullptr;
}
}  // namespace

bool UIDragHint::playingLevelOne() const {
    // The profile counts levels from 0, so 0 here is level 1.
    bool firstLevel = PlayerData::ins && PlayerData::ins->data.level == 0;
    return firstLevel && towerInPlay() && GameState::gameType == GameState::NORMAL &&
           !GameState::finished;
}

void UIDragHint::update() {
    bool playing = playingLevelOne();
    if (playing) {
        // Only the player turns the tower: any change of its angle is their drag (or keys).
        float angle = towerInPlay()->transform().localEulerAngles().y;
        // On a try's first frame lastAngle_ is still left from an earlier try, so it is only
        // replaced, not compared.
        if (!wasPlaying_) {
            turnedThisTry_ = false;
        } else if (angle != lastAngle_) {
            turnedThisTry_ = true;
            needed_ = false;
        }
        lastAngle_ = angle;
    } else if (wasPlaying_ && !turnedThisTry_ && GameState::finished) {
        needed_ = true;  // the try ended (a fail) without a turn: show it again next time
    }
    wasPlaying_ = playing;
    bool show = playing && needed_;
    if (engine::GameObject* h = hint.get(); h && h->activeSelf() != show) h->setActive(show);
    if (show) swing();
}

void UIDragHint::swing() {
    clock_ = std::fmod(clock_ + world().deltaTime(), kSwingSeconds);
    engine::GameObject* h = hand.get();
    if (!h) return;
    engine::Vec3 at = h->transform.localPosition();
    // One full sine per kSwingSeconds: at 0.4 s the hand is at 110, at 0.8 s back at 0, at 1.2 s
    // at -110.
    at.x = kSwingUnits * engine::exact::sin(2 * std::numbers::pi_v<float> * clock_ / kSwingSeconds);
    h->transform.setLocalPosition(at);
}

void UIDragHint::remapReferences(const engine::CloneMap& map) {
    map.remap(hint);
    map.remap(hand);
}
