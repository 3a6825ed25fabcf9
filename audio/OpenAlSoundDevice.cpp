/*
 * Plays clips through OpenAL, with a buffer for each loaded name, a pool of sources for effects
 * and a separate source for music. open() has to succeed first, because it creates the context and
 * sources that the rest works on. load() then fills the buffers, and play() and loop() look one up
 * by name and attach it to a source; a name that was not loaded starts no sound.
 */
#include "audio/OpenAlSoundDevice.h"

#include <al.h>
#include <alc.h>
#if __has_include(<alext.h>)
#include <alext.h>
#endif
#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313  // of ALC_EXT_disconnect; the browser's OpenAL has no alext.h
#endif

#include "audio/SoundSystemLog.h"

namespace audio {

OpenAlSoundDevice::~OpenAlSoundDevice() {
    // Without a context no sources or buffers were made, so closing the device is all there is to
    // do.
    if (!context_) {
        if (device_) alcCloseDevice(device_);
        return;
    }
    for (ALuint source : sources_) alSourceStop(source);
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    if (musicSource_) {
        alSourceStop(musicSource_);
        alDeleteSources(1, &musicSource_);
    }
    // Buffers go after the sources, since OpenAL refuses to delete a buffer still attached to one.
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlSoundDevice::open() {
    quietSoundSystemLog();
    device_ = alcOpenDevice(name_.empty() ? nullptr : name_.c_str());
    if (!device_) return false;
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) return false;
    reportsDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect");
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        pauseDevice_ = reinterpret_cast<DeviceCall>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
        resumeDevice_ = reinterpret_cast<DeviceCall>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    }

    alGetError();
    alGenSources(1, &musicSource_);
    if (alGetError() == AL_NO_ERROR) {
        alSourcei(musicSource_, AL_LOOPING, AL_TRUE);
        alSourcef(musicSource_, AL_GAIN, kMusicGain);
    } else {
        // Zero marks music as unavailable: loop() then does nothing, while effects can still play.
        musicSource_ = 0;
    }
    // Some drivers give fewer sources than asked; play with what there is.
    for (int i = 0; i < kSourceCount; ++i) {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        sources_.push_back(source);
    }
    return !sources_.empty();
}

void OpenAlSoundDevice::load(const SoundClip& clip) {
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return;
    // The size is in bytes: 8820 samples of 16 bits make 17640. OpenAL copies them, so the clip
    // may be a temporary.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 ALsizei(clip.samples.size() * sizeof(clip.samples[0])), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    buffers_.emplace(clip.name, buffer);
}

// A stopped source if there is one; otherwise the one started longest ago makes way.
unsigned OpenAlSoundDevice::freeSource() {
    for (ALuint source : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A source not yet played is in AL_INITIAL, not AL_STOPPED, so anything but playing counts
        // as free.
        if (state != AL_PLAYING) return source;
    }
    // Steals in turn: with 16 sources, a nextSteal_ of 17 gives index 1. play() has already ruled
    // out an empty pool, which would make this a division by zero.
    ALuint oldest = sources_[nextSteal_ % sources_.size()];
    ++nextSteal_;
    return oldest;
}

void OpenAlSoundDevice::play(const std::string& clip) {
    auto found = buffers_.find(clip);
    if (found == buffers_.end() || sources_.empty()) return;
    ALuint source = freeSource();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(found->second));
    alSourcePlay(source);
}

void OpenAlSoundDevice::loop(const std::string& clip) {
    if (!musicSource_) return;
    // Stopping comes before the lookup, so an unknown name ends the music; OpenAL also rejects a
    // new buffer on a playing source.
    alSourceStop(musicSource_);
    auto found = buffers_.find(clip);
    if (found == buffers_.end()) return;
    alSourcei(musicSource_, AL_BUFFER, ALint(found->second));
    alSourcePlay(musicSource_);
}

void OpenAlSoundDevice::setPaused(bool paused) {
    if (pauseDevice_ && resumeDevice_)
        (paused ? pauseDevice_ : resumeDevice_)(device_);
    else
        alListenerf(AL_GAIN, paused ? 0.0f : 1.0f);
}

float OpenAlSoundDevice::musicSeconds() const {
    ALfloat seconds = 0;
    if (musicSource_) alGetSourcef(musicSource_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

bool OpenAlSoundDevice::connected() {
    if (!device_) return false;
    // Without the extension a lost device cannot be told; OpenAL then plays into nothing.
    if (!reportsDisconnect_) return true;
    ALCint isConnected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &isConnected);
    return isConnected != ALC_FALSE;
}

}  // namespace audio
