#pragma once
#include <memory>
#include <string>

#include "audio/SoundDevice.h"
#include "engine/audio/AudioOutput.h"

namespace audio {

// The game's sounds on a sound device: the synthesised clips are loaded when it opens. A machine
// without a device is normal (CI, servers), and a device can go away while playing: either way
// the output logs one line and the game goes on in silence.
class DeviceAudioOutput : public engine::AudioOutput {
public:
    explicit DeviceAudioOutput(std::unique_ptr<SoundDevice> device);

    void play(const std::string& clip) override;
    void loop(const std::string& clip) override;
    // The device pauses; a loop asked for meanwhile starts once it goes on, effects are dropped
    // (they would all sound at once on the way back).
    void setSilenced(bool silenced) override;
    bool hasDevice() const { return device_ != nullptr; }

private:
    // Drops a device that has gone; false while playing silently.
    bool usable();

    std::unique_ptr<SoundDevice> device_;  // null when playing silently
    std::string looping_;
    bool silenced_ = false;
};

}  // namespace audio
