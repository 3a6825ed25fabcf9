/*
 * Feeds a replay's recorded inputs into a GameSession, one frame a call. frameSeconds gives the
 * length of the frame to come and beforeFrame sets that frame up and moves next_ on, so the length
 * has to be asked for first.
 */
#include "session/replay/ReplayHands.h"

#include "engine/core/World.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"

ReplayHands::ReplayHands(GameSession& session, const Replay& replay, platform::FixedLocalClock& clock)
    : session_(session), replay_(replay), clock_(clock) {}

std::optional<double> ReplayHands::frameSeconds() const {
    if (done()) return std::nullopt;
    return replay_.frames[next_].seconds();
}

bool ReplayHands::beforeFrame() {
    if (done()) return false;
    // Events run before the frame's input is set, so a new screen size or clock is in place for
    // it. next_ is still the frame about to play; several events on one frame run in their stored
    // order.
    while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= next_)
        play(replay_.events[nextEvent_++]);
    const ReplayFrame& f = replay_.frames[next_++];
    engine::World& world = session_.world();
    engine::PointerState& pointer = world.pointer();
    // Every field is set anew each frame, so no press or key lingers from the one before.
    pointer.pressedThisFrame = f.buttons & ReplayFrame::kPressed;
    pointer.releasedThisFrame = f.buttons & ReplayFrame::kReleased;
    pointer.held = f.buttons & ReplayFrame::kHeld;
    pointer.capturedByUi = f.buttons & ReplayFrame::kCapturedByUi;
    // Back from whole 1/64 units: a stored 96 is 1.5.
    pointer.x = float(f.x) / ReplayFrame::kPositionUnits;
    pointer.y = float(f.y) / ReplayFrame::kPositionUnits;
    world.turnKeys().left = f.buttons & ReplayFrame::kLeftKey;
    world.turnKeys().right = f.buttons & ReplayFrame::kRightKey;
    return true;
}

void ReplayHands::play(const ReplayEvent& event) {
    engine::World& world = session_.world();
    switch (event.kind) {
        case ReplayEvent::Kind::Back:
            session_.onBack();
            break;
        case ReplayEvent::Kind::Away:
            session_.setAway(event.value != 0);
            break;
        case ReplayEvent::Kind::Capture:
            session_.capturePicture();
            break;
        case ReplayEvent::Kind::Screen:
            world.screenWidth = int(event.value);
            world.screenHeight = int(event.value2);
            break;
        case ReplayEvent::Kind::Scale:
            // A stored 8192 gives 2 units per dp.
            world.pointer().pixelsPerDp = float(event.value) / ReplayEvent::kScaleUnits;
            break;
        case ReplayEvent::Kind::Clock:
            clock_.set(event.value);
            break;
        case ReplayEvent::Kind::BoardShown:
            session_.showBoard();
            break;
    }
}
