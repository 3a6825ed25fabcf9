#pragma once
#include <string>

#include "audio/SoundClip.h"

namespace audio {

// What the game's sound output asks of a sound device. OpenAL gives it on a real machine; tests
// give a device that is missing or goes away on cue.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Opens the device and its voices; false when there is nothing to play on.
    virtual bool open() = 0;
    virtual void load(const SoundClip& clip) = 0;
    // Once, on a free voice, overlapping what plays; a clip never loaded is ignored.
    virtual void play(const std::string& clip) = 0;
    // Over and over on a voice of its own until another loop replaces it; "" stops it.
    virtual void loop(const std::string& clip) = 0;
    // Holds everything playing where it is, or lets it go on.
    virtual void setPaused(bool paused) = 0;
    // False once the device has gone (unplugged, its sound server stopped).
    virtual bool connected() = 0;
};

}  // namespace audio
