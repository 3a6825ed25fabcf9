#pragma once
#include <string>

#include "engine/core/Component.h"

namespace platform {
class LocalClock;
class ScreenCapture;
}  // namespace platform

// The capture button: every press writes a new file named from the prefix and the local time
// in ticks ("sc" + 18 digits + ".png").
class ScreenCaptureUtil : public engine::Behaviour<ScreenCaptureUtil> {
public:
    std::string screenCaptureName = "sc";

    // Set by the scene builder; without a capture nothing is written, without a clock the name
    // counts from tick 0.
    platform::ScreenCapture* screenCapture = nullptr;
    const platform::LocalClock* clock = nullptr;

    void onBtnClickCapture();
    std::string captureFileName() const;
};
