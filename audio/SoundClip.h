#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// One synthesised sound: 16-bit mono PCM.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace audio
