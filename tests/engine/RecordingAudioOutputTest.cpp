#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"

namespace {

// A headless run can play for days: the record keeps counts and the last few clips, not a list
// that grows with every bounce.
TEST(RecordingAudioOutputTest, KeepsCountsAndTheLastClipsOnly) {
    engine::RecordingAudioOutput out;
    for (int i = 0; i < 100000; ++i) out.play(i % 4 == 0 ? "floorBreak" : "bounce");
    out.play("failed");
    EXPECT_EQ(out.timesPlayed("bounce"), 75000);
    EXPECT_EQ(out.timesPlayed("floorBreak"), 25000);
    EXPECT_EQ(out.timesPlayed("failed"), 1);
    EXPECT_EQ(out.timesPlayed("diamond"), 0);
    std::vector<std::string> recent = out.recent();
    ASSERT_EQ(recent.size(), engine::RecordingAudioOutput::kRecent);
    EXPECT_EQ(recent.back(), "failed");
    EXPECT_EQ(recent[recent.size() - 2], "bounce");
    EXPECT_EQ(recent[recent.size() - 5], "floorBreak");
}

}  // namespace
