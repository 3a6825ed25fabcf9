#pragma once
#include <string>

namespace platform {

// Writes the picture on screen to a PNG file; a relative name lands in the profile directory.
// The file appears once the frame has been drawn, replaced whole; a capture that fails leaves
// the file that was there as it was (and no part of a new one) and is the platform's to report.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual void captureScreenshot(const std::string& fileName) = 0;
};

}  // namespace platform
