#pragma once
#include <cstdint>
#include <deque>
#include <map>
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
    // While the player is away (a hidden page, a minimised window) the sound holds still, and
    // goes on where it was once they are back.
    virtual void setSilenced(bool silenced) = 0;
};

// What a headless run heard, in bounded memory however long it runs: how often each clip
// played and the last few clips in order.
class RecordingAudioOutput : public AudioOutput {
public:
    static constexpr size_t kRecent = 16;

    void play(const std::string& clip) override {
        ++counts_[clip];
        if (recent_.size() == kRecent) recent_.pop_front();
        recent_.push_back(clip);
    }
    void loop(const std::string& clip) override { looping = clip; }
    void setSilenced(bool on) override { silenced = on; }

    int64_t timesPlayed(const std::string& clip) const {
        auto found = counts_.find(clip);
        return found == counts_.end() ? 0 : found->second;
    }
    void clear() {
        counts_.clear();
        recent_.clear();
    }
    // The last kRecent clips played, oldest first.
    std::vector<std::string> recent() const { return {recent_.begin(), recent_.end()}; }

    std::string looping;  // empty while no loop plays
    bool silenced = false;  // as the player's leaving set it

private:
    std::map<std::string, int64_t, std::less<>> counts_;  // one entry per clip name the content has
    std::deque<std::string> recent_;
};

}  // namespace engine
