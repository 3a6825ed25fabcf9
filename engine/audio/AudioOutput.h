#pragma once
#include <string>
#include <vector>

namespace engine {

// Where sound sources send their clips: the window build plays them through OpenAL, a headless
// run records them so tests can read what was heard. Clips play once and overlap; besides them
// one clip at a time can loop (the music).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const std::string& clip) = 0;
    // Loops `clip` until another loop replaces it; an empty name stops the loop.
    virtual void loop(const std::string& clip) = 0;
};

class RecordingAudioOutput : public AudioOutput {
public:
    void play(const std::string& clip) override { played.push_back(clip); }
    void loop(const std::string& clip) override { looping = clip; }
    std::vector<std::string> played;
    std::string looping;  // empty while no loop plays
};

}  // namespace engine
