#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundClip.h"

namespace audio {

// Makes the game's sound effects from oscillators and noise at start-up, so no sound files ship.
// Every clip is short, peaks just under full scale and fades in and out over a few milliseconds
// so that starting or cutting it never clicks. The music ("bg") is made the same way as a loop:
// its end runs on into its start without a seam.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kPeak = 0.89f;  // of full scale, leaves headroom when clips overlap

    static const std::vector<std::string>& names();
    // Throws std::invalid_argument for a name that is not in names().
    static SoundClip make(std::string_view name);
    static std::vector<SoundClip> makeAll();

    // The looped clips (the music), apart from the effects.
    static const std::vector<std::string>& loopNames();
    // Throws std::invalid_argument for a name that is not in loopNames().
    static SoundClip makeLoop(std::string_view name);
};

}  // namespace audio
