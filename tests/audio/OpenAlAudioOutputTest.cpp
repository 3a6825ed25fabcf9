#include "audio/OpenAlAudioOutput.h"

#include <gtest/gtest.h>

#include "engine/util/Log.h"

namespace {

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
