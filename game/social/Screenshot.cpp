/*
 * Passes one fixed file name to the capture and logs, with or without a capture.
 */
#include "game/social/Screenshot.h"

#include "engine/util/Log.h"
#include "platform/ScreenCapture.h"

void Screenshot::captureScreen() {
    if (screenCapture) screenCapture->captureScreenshot(kFileName);
    engine::Log::line("capture screen");
}
