/*
 * Plays named clips on a sound device it owns, or stays silent. The constructor keeps the device
 * only after it has opened and been given the clips. Later calls pass through usable(), which
 * drops a lost device for good, so a null device_ means silence from then on.
 */
#include "audio/DeviceAudioOutput.h"

#include "audio/ClipSynth.h"
#include "engine/util/Log.h"

namespace audio {

DeviceAudioOutput::DeviceAudioOutput(std::unique_ptr<SoundDevice> device) {
    if (!device || !device->open()) {
        engine::Log::line("audio: no sound device, playing silently");
        return;  // the device closes whatever it did open
    }
    for (const SoundClip& clip : ClipSynth::makeAll()) device->load(clip);
    for (const std::string& name : ClipSynth::loopNames()) device->load(ClipSynth::makeLoop(name));
    device_ = std::move(device);
}

bool DeviceAudioOutput::usable() {
    if (!device_) return false;
    if (device_->connected()) return true;
    engine::Log::line("audio: sound device lost, playing silently");
    device_.reset();
    return false;
}

void DeviceAudioOutput::play(const std::string& clip) {
    if (!clip.empty() && !silenced_ && usable()) device_->play(clip);
}

void DeviceAudioOutput::loop(const std::string& clip) {
    // Asking again for the current loop leaves it running instead of restarting it.
    if (clip == looping_ || !usable()) return;
    device_->loop(clip);
    looping_ = clip;
}

void DeviceAudioOutput::setSilenced(bool silenced) {
    if (silenced == silenced_) return;
    silenced_ = silenced;
    if (usable()) device_->setPaused(silenced);
}

}  // namespace audio
