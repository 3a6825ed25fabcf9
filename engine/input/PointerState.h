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
    // The current press landed on a widget: it is the interface's, not a drag of the game.
    bool capturedByUi = false;
    // Pixels to a density-independent pixel (a CSS pixel, a window's screen unit): a drag turns
    // the tower by the distance the finger moved, not by how densely the screen draws it.
    float pixelsPerDp = 1;

    void press(float px, float py) {
        x = px;
        y = py;
        capturedByUi = false;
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
