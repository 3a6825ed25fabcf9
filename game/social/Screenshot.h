#pragma once
#include "engine/core/Component.h"

namespace platform {
class ScreenCapture;
}

// Writes the screen to "Screenshot.png", the same file every time.
class Screenshot : public engine::Behaviour<Screenshot> {
public:
    static constexpr const char* kFileName = "Screenshot.png";

    // Set by the scene builder; without one nothing is written.
    platform::ScreenCapture* screenCapture = nullptr;

    void captureScreen();
};
