#pragma once
#include "engine/audio/SoundSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioOutput;
}

// The background music: loops the content's music clip while the player has music on, and stops
// it the frame the switch goes off.
class BgMusic : public engine::Behaviour<BgMusic> {
public:
    engine::Ref<engine::SoundSource> source;  // a looping source

    void update() override;
    void remapReferences(const engine::CloneMap& map) override { map.remap(source); }

private:
    engine::AudioOutput* playingOn_ = nullptr;  // a new output (the window's) starts the loop anew
};
