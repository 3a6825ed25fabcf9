#pragma once
#include <string>

#include "audio/DeviceAudioOutput.h"

namespace audio {

// The game's sounds on the system's default sound device (or the one named) through OpenAL.
class OpenAlAudioOutput : public DeviceAudioOutput {
public:
    explicit OpenAlAudioOutput(const std::string& deviceName = "");
};

}  // namespace audio
