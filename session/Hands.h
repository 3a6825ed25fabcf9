#pragma once
#include <optional>

// Whoever plays a session through its pointer: the built-in player, a script, a replay. The
// session asks them before each frame and tells them after it; nobody (no hands) leaves the
// pointer to the person at the screen.
class Hands {
public:
    virtual ~Hands() = default;

    // Sets the pointer for the coming frame. False: they have nothing more to play, and the frame
    // does not run.
    virtual bool beforeFrame() = 0;
    // The frame has run: what they wait for may have come.
    virtual void afterFrame() {}
    // The length of the coming frame when they set it (a replay keeps its own); none: whoever
    // runs the frames decides.
    virtual std::optional<double> frameSeconds() const { return std::nullopt; }
};
