#pragma once
#include <alc.h>

#include <map>
#include <string>
#include <vector>

#include "audio/SoundDevice.h"

namespace audio {

// A sound device through OpenAL: a small pool of sources so that sounds overlap, and one source
// of its own for the music, under the effects.
class OpenAlSoundDevice : public SoundDevice {
public:
    static constexpr int kSourceCount = 16;
    static constexpr float kMusicGain = 0.35f;

    // An empty name opens the system's default device.
    explicit OpenAlSoundDevice(std::string name = "") : name_(std::move(name)) {}
    ~OpenAlSoundDevice() override;
    OpenAlSoundDevice(const OpenAlSoundDevice&) = delete;
    OpenAlSoundDevice& operator=(const OpenAlSoundDevice&) = delete;

    bool open() override;
    void load(const SoundClip& clip) override;
    void play(const std::string& clip) override;
    void loop(const std::string& clip) override;
    // The whole device pauses (in the browser its audio context is suspended); without the
    // extension for that the listener is muted instead.
    void setPaused(bool paused) override;
    bool connected() override;
    // How far into its clip the music is, in seconds; for tests.
    float musicSeconds() const;

private:
    using DeviceCall = void (*)(ALCdevice*);

    unsigned freeSource();

    std::string name_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool reportsDisconnect_ = false;
    DeviceCall pauseDevice_ = nullptr, resumeDevice_ = nullptr;
    std::map<std::string, unsigned, std::less<>> buffers_;
    std::vector<unsigned> sources_;
    std::size_t nextSteal_ = 0;
    unsigned musicSource_ = 0;  // its own, so that effects never take the music's place
};

}  // namespace audio
