#pragma once

namespace engine {

// The keys that turn the tower from a keyboard (the arrows, A and D), held or not.
struct TurnKeys {
    bool left = false;
    bool right = false;

    // -1 while only left is held, 1 while only right is, else 0.
    int direction() const { return int(right) - int(left); }
    void release() { left = right = false; }
};

}  // namespace engine
