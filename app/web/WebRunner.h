#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/web/BrowserVibration.h"
#include "app/web/ReplayKeeper.h"
#include "engine/input/PrimaryTouch.h"
#include "platform/WindowScreenCapture.h"
#include "render/layout/Letterbox.h"
#include "session/AutoPlayer.h"

class GameSession;
class Hands;
struct GLFWwindow;
namespace audio {
class OpenAlAudioOutput;
}
namespace render {
class Renderer;
}

// Plays the game in the page: the canvas (filling the viewport, sized to the device's pixel
// ratio) holds a WebGL 2 context made by emscripten's GLFW; each animation frame of the browser
// advances the game by the real time passed and draws it over the whole of a phone's screen (a
// wider page letterboxes it at 9:16). Touch and mouse
// drive the game's one pointer (the first finger down; others are ignored), Esc goes back, F12
// takes a screenshot. Sound starts at the player's first tap, as browsers allow. A hidden page
// pauses a game in play, holds the sound still until it is shown again and saves the profile; a
// phone held sideways (the page's notice) pauses and silences it too. A fail and a smash vibrate
// the phone. A screenshot the game takes is downloaded under its file name. The visit's replay is
// kept in the browser at each level end and when the page is hidden.
class WebRunner {
public:
    // Whoever plays besides the person at the page (none: only they do), as the window takes them.
    explicit WebRunner(GameSession& game, Hands* hands = nullptr);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Why the page cannot draw, or empty.
    const std::string& error() const { return error_; }
    // Hands the frames to the browser's animation frame and returns.
    void start();
    // One animation frame: the game advances by the time passed and is drawn.
    void frame();

    // What the page's tests and figures read: one JSON object.
    std::string status() const;
    // The last frames' times in milliseconds: the game's work in each, and the time between them.
    std::string frameTimes() const;
    // A bound widget's rectangle in CSS pixels of the page ({} when none is shown).
    std::string widgetRect(const std::string& bindName, int bindIndex) const;

    // Browser events.
    // Touches in CSS pixels of the canvas; the mouse in CSS pixels of the page.
    void onPointerDown(int id, double cssX, double cssY);
    void onPointerMove(int id, double cssX, double cssY);
    void onPointerUp(int id, double cssX, double cssY);
    void onMouseDown(double pageX, double pageY);
    void onMouseMove(double pageX, double pageY);
    void onMouseUp(double pageX, double pageY);
    void onBackKey();
    void onCaptureKey();  // a screenshot, as the window's F12 takes
    void onHidden();
    void onShown();
    void startSound();
    bool touchActive() const { return touch_.active(); }
    // The game asked for a screenshot: the next drawn frame, without what the request leaves out,
    // is downloaded as a PNG of that name, and the game is told whether it was.
    void queueCapture(platform::CaptureRequest request) { captures_.push_back(std::move(request)); }

private:
    void fitCanvas();
    // Where the game is drawn in the canvas: all of a phone's screen held upright.
    render::PixelRect viewport() const;
    // CSS pixels of the canvas to the game's screen units (y up from the bottom).
    void toGame(double cssX, double cssY, float& x, float& y) const;
    void downloadCaptures();
    // Away while the page is hidden or the phone is held sideways.
    void followAway();

    GameSession& game_;
    Hands* hands_ = nullptr;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<audio::OpenAlAudioOutput> sound_;
    engine::PrimaryTouch touch_;
    BrowserVibration vibration_;
    ReplayKeeper replays_;
    std::string error_;
    double cssWidth_ = 0, cssHeight_ = 0;
    double canvasLeft_ = 0, canvasTop_ = 0;
    bool hidden_ = false, sideways_ = false, away_ = false;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    double lastFrameAt_ = 0;
    double firstFrameAt_ = -1;
    long frames_ = 0;
    std::vector<double> workMs_, intervalMs_;
    std::vector<platform::CaptureRequest> captures_;
};
