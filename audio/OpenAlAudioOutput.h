#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace audio {

// Plays the synthesised clips on the default sound device through a small pool of OpenAL sources,
// so sounds overlap. A machine without a sound device is normal (CI, servers): the output then
// logs one line and stays silent. Unknown clip names are ignored. The music loops on a source of
// its own, under the effects.
class OpenAlAudioOutput : public engine::AudioOutput {
public:
    static constexpr int kSourceCount = 16;
    static constexpr float kMusicGain = 0.35f;

    // An empty device name opens the system's default device.
    explicit OpenAlAudioOutput(const std::string& deviceName = "");
    ~OpenAlAudioOutput() override;
    OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
    OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

    void play(const std::string& clip) override;
    void loop(const std::string& clip) override;
    bool hasDevice() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;  // null when playing silently
};

}  // namespace audio
