/*
 * Drives audio::DeviceAudioOutput with a fake sound device and checks that a missing or lost
 * device costs one log line and then silence. A test hands the output a FailingDevice and keeps
 * the Heard record itself, so what reached the device can still be compared after the output has
 * dropped it. Where the log is checked, the LogCapture is created before the output, so that lines
 * logged during its construction count too. The last test puts the same fake under a whole
 * headless game.
 */
#include "audio/DeviceAudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>

#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"
#include "session/HeadlessRunner.h"

namespace {

// What reached the device, kept outside it: the output owns the device and drops it when lost.
struct Heard {
    // Pauses and resumes are recorded here as well, and the size of this list is what decides when
    // the device is lost.
    std::vector<std::string> loaded, sounds;  // sounds: played clips and loops ("loop " + name)
};

// A device that is missing, or goes away once it has taken so many sounds.
class FailingDevice : public audio::SoundDevice {
public:
    FailingDevice(Heard& heard, bool present, int soundsBeforeLoss)
        : heard_(heard), present_(present), soundsBeforeLoss_(soundsBeforeLoss) {}
    bool open() override { return present_; }
    void load(const audio::SoundClip& clip) override { heard_.loaded.push_back(clip.name); }
    void play(const std::string& clip) override { heard_.sounds.push_back(clip); }
    void loop(const std::string& clip) override { heard_.sounds.push_back("loop " + clip); }
    void setPaused(bool paused) override { heard_.sounds.push_back(paused ? "pause" : "resume"); }
    // Loss follows from the record alone: with a limit of 3 this turns false once three entries
    // are in, and stays so because the list only grows. INT_MAX stands for no loss, 0 for a device
    // that opens but is gone before its first sound. Loads do not count.
    bool connected() override { return int(heard_.sounds.size()) < soundsBeforeLoss_; }

private:
    Heard& heard_;
    bool present_;
    int soundsBeforeLoss_;
};

std::vector<std::string> audioLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    std::copy_if(log.lines.begin(), log.lines.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.starts_with("audio:"); });
    return lines;
}

// The 13 sounds of the first case are one for the music, ten for five rounds of two effects, and
// two for stopping and restarting the music; the repeated bg adds none. With a limit of 3, the
// music, one bounce and one floorBreak get through.
TEST(DeviceAudioOutput, NoDeviceOrALostOneIsOneLogLineAndSilence) {
    struct Case {
        const char* what;
        bool present;
        int soundsBeforeLoss;
        size_t heard;      // sounds that reached the device
        const char* line;  // the one log line, or none
    } cases[] = {
        {"a device that stays", true, INT_MAX, 13, nullptr},
        {"no device", false, INT_MAX, 0, "audio: no sound device, playing silently"},
        {"lost while playing", true, 3, 3, "audio: sound device lost, playing silently"},
        {"lost before the first sound", true, 0, 0, "audio: sound device lost, playing silently"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        Heard heard;
        audio::DeviceAudioOutput output(
            std::make_unique<FailingDevice>(heard, c.present, c.soundsBeforeLoss));
        output.loop("bg");
        output.loop("bg");  // the music already plays: nothing new for the device
        for (int i = 0; i < 5; ++i) {
            output.play("bounce");
            output.play("floorBreak");
        }
        output.loop("");
        output.loop("bg");
        EXPECT_EQ(heard.sounds.size(), c.heard);
        if (c.heard > 0) {
            EXPECT_EQ(heard.sounds.front(), "loop bg");
        }
        EXPECT_EQ(output.hasDevice(), c.line == nullptr);
        EXPECT_EQ(log.lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        // Exactly one load of each, so a clip loaded twice fails as well as one left out.
        const bool loaded = std::count(heard.loaded.begin(), heard.loaded.end(), "bg") == 1 &&
                            std::count(heard.loaded.begin(), heard.loaded.end(), "bounce") == 1;
        EXPECT_EQ(loaded, c.present) << "the clips and the music are loaded when the device opens";
    }
}

TEST(DeviceAudioOutput, SilencedTheDevicePausesOnceAndEffectsAskedForMeanwhileAreDropped) {
    Heard heard;
    audio::DeviceAudioOutput output(std::make_unique<FailingDevice>(heard, true, INT_MAX));
    output.loop("bg");
    output.setSilenced(true);
    output.setSilenced(true);
    output.play("bounce");  // would sound late, all at once with the rest, on the way back
    // Unlike effects, changes of the music still reach the device while it is paused; the empty
    // name is recorded as "loop " with nothing after the space.
    output.loop("");
    output.loop("bg");  // the music the player comes back to
    output.setSilenced(false);
    output.setSilenced(false);
    output.play("floorBreak");
    EXPECT_EQ(heard.sounds,
              (std::vector<std::string>{"loop bg", "pause", "loop ", "loop bg", "resume", "floorBreak"}));

    Heard none;
    audio::DeviceAudioOutput silent(std::make_unique<FailingDevice>(none, false, INT_MAX));
    silent.setSilenced(true);
    silent.setSilenced(false);
    EXPECT_EQ(none.sounds, std::vector<std::string>{}) << "without a device there is nothing to pause";
}

TEST(DeviceAudioOutput, AGamePlaysOnInSilenceAfterTheDeviceIsLost) {
    engine::LogCapture log;
    Heard heard;
    audio::DeviceAudioOutput output(std::make_unique<FailingDevice>(heard, true, 20));
    platform::FixedLocalClock clock(platform::ticksFromCivil(2026, 12, 23, 12));
    GameSession::Options options;
    options.seed = 5;
    // The session gets bare pointers, so the output and the clock are declared before it and
    // outlive it.
    options.audio = &output;
    options.clock = &clock;
    GameSession session(ContentLoader::loadFile(ContentLoader::defaultPath()), options);
    std::ostringstream out;
    HeadlessRunner runner(session, true, {0, 90 * 60}, out);
    EXPECT_EQ(runner.run(), 90 * 60) << "the game ran on to the end";
    EXPECT_GE(runner.levelsPassed() + runner.levelsFailed(), 1);
    // Exactly 20 also shows that the game asked for at least that many sounds, so the loss did
    // happen.
    EXPECT_EQ(heard.sounds.size(), 20u) << "nothing more after the loss";
    EXPECT_EQ(heard.sounds.front(), "loop bg") << "the music had started";
    EXPECT_EQ(audioLines(log), std::vector<std::string>{"audio: sound device lost, playing silently"});
}

}  // namespace
