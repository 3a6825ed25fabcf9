#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/util/Log.h"
#include "platform/GameThreadQueue.h"
#include "platform/LogLine.h"
#include "platform/ScreenCapture.h"

namespace engine {
class GameObject;
}

namespace platform {

// One picture asked of the window.
struct CaptureRequest {
    std::string fileName;
    // On screen, not in the picture: the pause screen over the game, the notes and the flash.
    std::vector<engine::Ref<engine::GameObject>> leftOut;
    // Told once whether the file was written; from any thread.
    std::function<void(bool saved)> written;

    // The left-out objects still there, for the renderer.
    std::vector<const engine::GameObject*> leftOutObjects() const;
};

// Hands each capture to the window that draws the game (it writes the next drawn frame); while
// no window is connected (headless) a capture writes nothing and says so in one line. What the
// window reports reaches the game at the start of its next frame, so the player is told.
class WindowScreenCapture final : public ScreenCapture {
public:
    using Target = std::function<void(CaptureRequest request)>;

    explicit WindowScreenCapture(LogLine log = engine::Log::line) : log_(std::move(log)) {}

    void connect(Target target) { target_ = std::move(target); }
    bool connected() const { return bool(target_); }
    // Left out of every picture from now on, with everything under it.
    void leaveOut(engine::GameObject* object) { leftOut_.emplace_back(object); }

    void captureScreenshot(const std::string& fileName) override;
    // Game thread, at the start of a frame: onWritten is told what the window reported since.
    void deliverOutcomes() { outcomes_.runPending(); }
    std::function<void(bool saved)> onWritten;

private:
    Target target_;
    LogLine log_;
    std::vector<engine::Ref<engine::GameObject>> leftOut_;
    GameThreadQueue outcomes_{"screen capture outcome"};
};

}  // namespace platform
