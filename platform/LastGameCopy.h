#pragma once

namespace platform {

// A copy of the game being played as a file for the player to keep, to attach to a bug report.
// The settings screen offers it where the platform has one (the page, which has no folder the
// player can open).
class LastGameCopy {
public:
    virtual ~LastGameCopy() = default;
    virtual void copy() = 0;
};

}  // namespace platform
