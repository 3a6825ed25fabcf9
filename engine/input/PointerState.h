#pragma once

namespace engine {

// The primary pointer (main mouse button or a touch) for the current frame, in pixels with y
// up from the bottom of the window. A press and a release can fall in the same frame.
struct PointerState {
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    float x = 0;
    float y = 0;

    void press(float px, float py) {
        x = px;
        y = py;
        pressedThisFrame = true;
        held = true;
    }
    void moveTo(float px, float py) {
        x = px;
        y = py;
    }
    void release(float px, float py) {
        x = px;
        y = py;
        releasedThisFrame = true;
        held = false;
    }
    void endFrame() {
        pressedThisFrame = false;
        releasedThisFrame = false;
    }
};

}  // namespace engine
