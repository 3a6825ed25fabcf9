#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "session/replay/ReplayRecorder.h"

namespace {

std::vector<ReplayEvent::Kind> kinds(const Replay& r) {
    std::vector<ReplayEvent::Kind> out;
    for (const ReplayEvent& e : r.events) out.push_back(e.kind);
    return out;
}

}  // namespace

// The game is handed the inputs as the file keeps them, so that it plays the very numbers its
// replay will give it.
TEST(ReplayRecorderTest, TheGameSeesItsInputsAsTheFileKeepsThem) {
    engine::World world;
    ReplayRecorder recorder({});
    engine::PointerState& pointer = world.pointer();
    pointer.press(12.3456f, 7.77f);
    pointer.pixelsPerDp = 4.0f / 3.0f;
    world.turnKeys().right = true;
    ReplayFrame f = recorder.capture(world, 1.0 / 144);
    EXPECT_EQ(f.time, 5000u);  // 144 Hz frames are whole units
    EXPECT_EQ(f.x, 790);
    EXPECT_EQ(pointer.x, 790.0f / 64);
    EXPECT_EQ(pointer.y, 497.0f / 64);
    EXPECT_EQ(pointer.pixelsPerDp, 5461.0f / 4096);
    EXPECT_EQ(f.buttons, ReplayFrame::kPressed | ReplayFrame::kHeld | ReplayFrame::kRightKey);
    EXPECT_EQ(recorder.capture(world, 1.0 / 144), f);  // nothing changes what was kept

    // Off the screen is at its edge; a stall is the longest frame; the fixed step is exact.
    pointer.moveTo(-40, 5000);
    f = recorder.capture(world, 3.0);
    EXPECT_EQ(f.time, 180000u);
    EXPECT_EQ(pointer.x, 0);
    EXPECT_EQ(pointer.y, float(world.screenHeight));
    EXPECT_EQ(ReplayRecorder::timeUnits(engine::World::kFixedStep), 12000u);
    EXPECT_EQ(ReplayFrame{ReplayRecorder::timeUnits(engine::World::kFixedStep)}.seconds(), 1.0 / 60);

    // The screen and the scale are events when they change, not a cost of every frame.
    world.screenHeight = 1169;
    recorder.capture(world, 1.0 / 60);
    recorder.note(ReplayEvent::Kind::Back);
    recorder.capture(world, 1.0 / 60);
    const Replay& kept = recorder.replay();
    EXPECT_EQ(kinds(kept), (std::vector<ReplayEvent::Kind>{ReplayEvent::Kind::Screen, ReplayEvent::Kind::Scale,
                                                            ReplayEvent::Kind::Screen, ReplayEvent::Kind::Back}));
    EXPECT_EQ(kept.events[2].frame, 3u);
    EXPECT_EQ(kept.events[2].value2, 1169);
    EXPECT_EQ(kept.events[3].frame, 4u);
    EXPECT_FALSE(kept.cut);
}

TEST(ReplayRecorderTest, ARecordingStopsAtTheLimitsMarkedCut) {
    engine::World world;
    ReplayRecorder recorder({});
    for (size_t i = 0; i < Replay::kMaxFrames; ++i) recorder.capture(world, 1.0 / 60);
    recorder.note(ReplayEvent::Kind::Back);  // for a frame that will not be kept
    EXPECT_FALSE(recorder.replay().cut);
    recorder.capture(world, 1.0 / 60);
    recorder.note(ReplayEvent::Kind::Back);
    EXPECT_TRUE(recorder.replay().cut);
    EXPECT_EQ(recorder.frames(), Replay::kMaxFrames);
    EXPECT_EQ(recorder.replay().events.size(), 2u);  // the first frame's screen and scale
}
