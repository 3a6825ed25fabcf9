#include "audio/OpenAlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/ClipSynth.h"
#include "audio/OpenAlSoundDevice.h"
#include "engine/util/Log.h"

namespace {

// How far the music moves in `wait`: OpenAL's own output without a sound card mixes in real time.
float musicMoves(const audio::OpenAlSoundDevice& device, std::chrono::milliseconds wait) {
    const float before = device.musicSeconds();
    std::this_thread::sleep_for(wait);
    return device.musicSeconds() - before;
}

// First in the run: OpenAL reads its choice of output once, when it is first used.
TEST(OpenAlSoundDevice, PausedTheMusicHoldsStillAndGoesOnFromThereAfter) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    audio::OpenAlSoundDevice device;
    ASSERT_TRUE(device.open()) << "OpenAL's null output (chosen before OpenAL was first used)";
    const std::string music = audio::ClipSynth::loopNames().front();
    device.load(audio::ClipSynth::makeLoop(music));
    device.loop(music);
    ASSERT_GT(musicMoves(device, std::chrono::milliseconds(150)), 0.0f) << "the music plays";

    device.setPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a mix under way finishes
    const float heldAt = device.musicSeconds();
    EXPECT_EQ(musicMoves(device, std::chrono::milliseconds(200)), 0.0f);
    device.setPaused(false);
    EXPECT_GT(musicMoves(device, std::chrono::milliseconds(150)), 0.0f);
    EXPECT_GE(device.musicSeconds(), heldAt) << "on from where it held";
}

// A device name that no machine has takes the same road as a machine without sound.
TEST(OpenAlAudioOutput, WithoutADeviceLogsOnceAndPlaysSilently) {
    engine::LogCapture log;
    audio::OpenAlAudioOutput output("corvalin-test-no-such-device");
    EXPECT_FALSE(output.hasDevice());
    for (int i = 0; i < 3; ++i) {
        output.play("bounce");
        output.play("no-such-clip");
        output.play("");
        output.loop("bg");
        output.loop("");
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "audio: no sound device, playing silently");
}

}  // namespace
