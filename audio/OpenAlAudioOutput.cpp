/*
 * Hands the base class an unopened OpenAL device to open and fill.
 */
#include "audio/OpenAlAudioOutput.h"

#include "audio/OpenAlSoundDevice.h"

namespace audio {

OpenAlAudioOutput::OpenAlAudioOutput(const std::string& deviceName)
    : DeviceAudioOutput(std::make_unique<OpenAlSoundDevice>(deviceName)) {}

}  // namespace audio
