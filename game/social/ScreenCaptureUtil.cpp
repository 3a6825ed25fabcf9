/*
 * Builds a PNG name from the prefix and the clock's ticks and hands it to the platform's capture;
 * the name is logged even when no capture is set.
 */
#include "game/social/ScreenCaptureUtil.h"

#include "engine/util/Log.h"
#include "platform/LocalClock.h"
#include "platform/ScreenCapture.h"

std::string ScreenCaptureUtil::captureFileName() const {
    const int64_t ticks = clock ? clock->nowTicks() : 0;
    return screenCaptureName + std::to_string(ticks) + ".png";
}

void ScreenCaptureUtil::onBtnClickCapture() {
    const std::string fileName = captureFileName();
    engine::Log::line("screen capture:" + fileName);
    if (screenCapture) screenCapture->captureScreenshot(fileName);
}
