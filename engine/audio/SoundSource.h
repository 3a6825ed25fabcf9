#pragma once
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// Hands its clip to the world's audio output: once, or looped until stopped (the loop also stops
// when the source's object is deactivated).
class SoundSource : public Behaviour<SoundSource> {
public:
    std::string clip;
    bool loop = false;
    bool playing = false;

    void play() {
        playing = true;
        AudioOutput* out = world().audio();
        if (!out || clip.empty()) return;
        if (loop)
            out->loop(clip);
        else
            out->play(clip);
    }
    void stop() {
        if (loop && playing)
            if (AudioOutput* out = world().audio()) out->loop("");
        playing = false;
    }
    void onDisable() override { stop(); }
};

}  // namespace engine
