/*
 * Passes a capture request to the connected window and brings its answer back through the
 * outcomes_ queue, so onWritten runs inside deliverOutcomes, not on the thread that reports.
 */
#include "platform/WindowScreenCapture.h"

namespace platform {

std::vector<const engine::GameObject*> CaptureRequest::leftOutObjects() const {
    std::vector<const engine::GameObject*> objects;
    for (const auto& object : leftOut)
        if (const engine::GameObject* o = object.get()) objects.push_back(o);
    return objects;
}

void WindowScreenCapture::captureScreenshot(const std::string& fileName) {
    if (!target_) {
        log_("screen capture: no window to capture, " + fileName + " not written");
        return;
    }
    // The callback captures this, so this object must outlive the requests the window still holds.
    CaptureRequest request{fileName, leftOut_, [this](bool saved) {
                               outcomes_.post([this, saved] {
                                   if (onWritten) onWritten(saved);
                               });
                           }};
    target_(std::move(request));
}

}  // namespace platform
