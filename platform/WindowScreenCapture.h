#pragma once
#include <functional>
#include <string>

#include "engine/util/Log.h"
#include "platform/LogLine.h"
#include "platform/ScreenCapture.h"

namespace platform {

// Hands each capture to the window that draws the game (it writes the next drawn frame); while
// no window is connected (headless) a capture writes nothing and says so in one line.
class WindowScreenCapture final : public ScreenCapture {
public:
    using Target = std::function<void(const std::string& fileName)>;

    explicit WindowScreenCapture(LogLine log = engine::Log::line) : log_(std::move(log)) {}

    void connect(Target target) { target_ = std::move(target); }
    bool connected() const { return bool(target_); }

    void captureScreenshot(const std::string& fileName) override {
        if (target_)
            target_(fileName);
        else
            log_("screen capture: no window to capture, " + fileName + " not written");
    }

private:
    Target target_;
    LogLine log_;
};

}  // namespace platform
