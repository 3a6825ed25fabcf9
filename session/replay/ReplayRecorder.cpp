/*
 * Rounds each frame's time and pointer to whole file units, sets the rounded pointer back in the
 * world and appends the frame to the replay. Events are stamped with the number of frames kept so
 * far, so a note must come before the capture of the frame it belongs to. Reaching either limit
 * cuts the replay for good, but frames go on being rounded and returned, so the game plays the
 * same way after the cut.
 */
#include "session/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

uint32_t ReplayRecorder::timeUnits(double seconds) {
    // The negated comparison sends NaN to 0 along with zero and negative times.
    if (!(seconds > 0)) return 0;
    const double longest = engine::World::kLongestFrame * ReplayFrame::kTimeUnitsPerSecond;
    return uint32_t(std::lround(std::min(seconds * ReplayFrame::kTimeUnitsPerSecond, longest)));
}

namespace {

// A position on the screen in 1/64 units; what lies beyond the screen is at its edge.
int32_t positionUnits(float v, int size) {
    if (!(v > 0)) return 0;  // NaN too
    const float edge = float(std::max(size, 0));
    // At 64 units to one, 10.3 is kept as 659 and goes back to the game as 10.296875.
    return int32_t(std::lround(std::min(v, edge) * ReplayFrame::kPositionUnits));
}

}  // namespace

ReplayFrame ReplayRecorder::capture(engine::World& world, double seconds) {
    if (world.screenWidth != screenWidth_ || world.screenHeight != screenHeight_) {
        screenWidth_ = world.screenWidth;
        screenHeight_ = world.screenHeight;
        note(ReplayEvent::Kind::Screen, screenWidth_, screenHeight_);
    }
    engine::PointerState& pointer = world.pointer();
    // A float holds every whole number up to 2^24, so the clamped scale converts to float without
    // loss.
    const int64_t scale = std::clamp<int64_t>(std::llround(double(pointer.pixelsPerDp) * ReplayEvent::kScaleUnits), 1,
                                              int64_t(1) << 24);
    if (scale != scale_) {
        scale_ = scale;
        note(ReplayEvent::Kind::Scale, scale);
    }
    pointer.pixelsPerDp = float(scale) / ReplayEvent::kScaleUnits;

    ReplayFrame frame;
    frame.time = timeUnits(seconds);
    frame.x = positionUnits(pointer.x, world.screenWidth);
    frame.y = positionUnits(pointer.y, world.screenHeight);
    pointer.x = float(frame.x) / ReplayFrame::kPositionUnits;
    pointer.y = float(frame.y) / ReplayFrame::kPositionUnits;
    const engine::TurnKeys& keys = world.turnKeys();
    frame.buttons = uint8_t((pointer.pressedThisFrame ? ReplayFrame::kPressed : 0) |
                            (pointer.releasedThisFrame ? ReplayFrame::kReleased : 0) |
                            (pointer.held ? ReplayFrame::kHeld : 0) |
                            (pointer.capturedByUi ? ReplayFrame::kCapturedByUi : 0) |
                            (keys.left ? ReplayFrame::kLeftKey : 0) | (keys.right ? ReplayFrame::kRightKey : 0));
    if (!replay_.cut) {
        if (replay_.frames.size() >= Replay::kMaxFrames)
            cut();
        else
            replay_.frames.push_back(frame);
    }
    return frame;
}

void ReplayRecorder::note(ReplayEvent::Kind kind, int64_t value, int64_t value2) {
    if (replay_.cut) return;
    if (replay_.events.size() >= Replay::kMaxEvents) {
        cut();
        return;
    }
    replay_.events.push_back({uint32_t(replay_.frames.size()), kind, value, value2});
}

void ReplayRecorder::cut() {
    replay_.cut = true;
    // An event waiting for a frame that will not be kept is dropped with it.
    const auto frames = uint32_t(replay_.frames.size());
    // With 3 frames kept, numbered 0 to 2, an event stamped 3 goes and one stamped 2 stays.
    std::erase_if(replay_.events, [frames](const ReplayEvent& e) { return e.frame >= frames; });
}
