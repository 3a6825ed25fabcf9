#include "audio/OpenAlAudioOutput.h"

#include <al.h>
#include <alc.h>

#include <map>
#include <vector>

#include "audio/ClipSynth.h"
#include "audio/SoundSystemLog.h"
#include "engine/util/Log.h"

namespace audio {

struct OpenAlAudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::string, ALuint, std::less<>> buffers;
    std::vector<ALuint> sources;
    std::size_t nextSteal = 0;
    ALuint musicSource = 0;  // its own, so that effects never take the music's place
    std::string looping;

    ~Device() {
        for (ALuint source : sources) alSourceStop(source);
        if (!sources.empty()) alDeleteSources(ALsizei(sources.size()), sources.data());
        if (musicSource) {
            alSourceStop(musicSource);
            alDeleteSources(1, &musicSource);
        }
        for (auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    void loadClips() {
        std::vector<SoundClip> clips = ClipSynth::makeAll();
        for (const std::string& name : ClipSynth::loopNames()) clips.push_back(ClipSynth::makeLoop(name));
        for (const SoundClip& clip : clips) {
            ALuint buffer = 0;
            alGetError();
            alGenBuffers(1, &buffer);
            if (alGetError() != AL_NO_ERROR) continue;
            alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                         ALsizei(clip.samples.size() * sizeof(clip.samples[0])), clip.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                continue;
            }
            buffers.emplace(clip.name, buffer);
        }
    }

    void makeMusicSource() {
        alGetError();
        alGenSources(1, &musicSource);
        if (alGetError() != AL_NO_ERROR) {
            musicSource = 0;
            return;
        }
        alSourcei(musicSource, AL_LOOPING, AL_TRUE);
        alSourcef(musicSource, AL_GAIN, kMusicGain);
    }

    // Some drivers give fewer sources than asked; play with what there is.
    void makeSources() {
        for (int i = 0; i < kSourceCount; ++i) {
            ALuint source = 0;
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
            sources.push_back(source);
        }
    }

    // A stopped source if there is one; otherwise the one started longest ago makes way.
    ALuint freeSource() {
        for (ALuint source : sources) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return source;
        }
        ALuint oldest = sources[nextSteal % sources.size()];
        ++nextSteal;
        return oldest;
    }
};

OpenAlAudioOutput::OpenAlAudioOutput(const std::string& deviceName) {
    quietSoundSystemLog();
    auto opened = std::make_unique<Device>();
    opened->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (opened->device) opened->context = alcCreateContext(opened->device, nullptr);
    if (opened->context && alcMakeContextCurrent(opened->context)) {
        opened->makeMusicSource();
        opened->makeSources();
        opened->loadClips();
    }
    if (opened->sources.empty()) {
        engine::Log::line("audio: no sound device, playing silently");
        return;  // `opened` closes whatever it did open
    }
    device_ = std::move(opened);
}

OpenAlAudioOutput::~OpenAlAudioOutput() = default;

bool OpenAlAudioOutput::hasDevice() const {
    return device_ != nullptr;
}

void OpenAlAudioOutput::play(const std::string& clip) {
    if (!device_) return;
    auto found = device_->buffers.find(clip);
    if (found == device_->buffers.end()) return;
    ALuint source = device_->freeSource();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(found->second));
    alSourcePlay(source);
}

void OpenAlAudioOutput::loop(const std::string& clip) {
    if (!device_ || !device_->musicSource || clip == device_->looping) return;
    alSourceStop(device_->musicSource);
    device_->looping.clear();
    if (clip.empty()) return;
    auto found = device_->buffers.find(clip);
    if (found == device_->buffers.end()) return;
    alSourcei(device_->musicSource, AL_BUFFER, ALint(found->second));
    alSourcePlay(device_->musicSource);
    device_->looping = clip;
}

}  // namespace audio
