#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Plays one sound per call by cloning a sound-source template, so sounds overlap freely; and
// buzzes the device where it can vibrate. Neither while the player has sound effects switched off.
class AudioMgr : public engine::Behaviour<AudioMgr> {
public:
    static AudioMgr* ins;

    engine::Ref<engine::GameObject> audioEffect;

    AudioMgr() = default;
    AudioMgr(const AudioMgr&) = default;
    // ins never outlives the manager, even when a whole world is torn down.
    ~AudioMgr() override;

    void start() override;
    void playEffect(const std::string& clip);
    void vibrate(int milliseconds);
};
