#pragma once
#include <string>
#include <vector>

namespace engine {

// Where sound sources send their clips: the window build plays them through OpenAL, a headless
// run records them so tests can read what was heard.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const std::string& clip) = 0;
};

class RecordingAudioOutput : public AudioOutput {
public:
    void play(const std::string& clip) override { played.push_back(clip); }
    std::vector<std::string> played;
};

}  // namespace engine
