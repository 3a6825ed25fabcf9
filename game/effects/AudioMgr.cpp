#include "game/effects/AudioMgr.h"

#include "engine/audio/SoundSource.h"
#include "engine/audio/Vibration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/profile/PlayerData.h"

AudioMgr* AudioMgr::ins = nullptr;

void AudioMgr::start() {
    ins = this;
}

AudioMgr::~AudioMgr() {
    // A later manager may have taken over ins; its pointer must stay.
    if (ins == this) ins = nullptr;
}

namespace {
bool playerWantsEffects() { return !PlayerData::ins || PlayerData::ins->data.effectOn; }
}  // namespace

void AudioMgr::playEffect(const std::string& clip) {
    if (!playerWantsEffects()) return;
    if (!audioEffect) return;
    engine::GameObject* sound = world().instantiate(*audioEffect);
    sound->setActive(true);
    if (auto* source = sound->getComponent<engine::SoundSource>()) {
        source->clip = clip;
        source->play();
    }
}

void AudioMgr::vibrate(int milliseconds) {
    if (!playerWantsEffects()) return;
    if (engine::Vibration* motor = world().vibration()) motor->vibrate(milliseconds);
}
