#pragma once
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// Hands its clip to the world's audio output.
class SoundSource : public Behaviour<SoundSource> {
public:
    std::string clip;
    bool playing = false;

    void play() {
        playing = true;
        if (AudioOutput* out = world().audio(); out && !clip.empty()) out->play(clip);
    }
};

}  // namespace engine
