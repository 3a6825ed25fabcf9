#include "app/web/WebRunner.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "audio/OpenAlAudioOutput.h"
#include "engine/core/World.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/util/Log.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"
#include "platform/web/BrowserDownload.h"
#include "render/gl/Renderer.h"
#include "render/layout/Letterbox.h"
#include "render/layout/UiMetrics.h"
#include "session/GameSession.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr std::size_t kFramesKept = 1200;
// At most two drawn pixels to a CSS pixel: as sharp as the eye sees a phone at arm's length, and
// under half the pixels a phone at scale 3 would otherwise draw every frame.
constexpr double kMaxPixelRatio = 2;

// The user pointer is the this given when the handlers were registered, so the runner must stay at
// one address while events can arrive.
WebRunner& runnerOf(void* user) { return *static_cast<WebRunner*>(user); }

// The event also lists fingers that merely rest on the screen; only changed ones are passed on, or
// a second finger would press the first one again.
EM_BOOL onTouchStart(int, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            runnerOf(user).onPointerDown(int(e->touches[i].identifier), double(e->touches[i].targetX),
                                         double(e->touches[i].targetY));
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onTouchMove(int, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            runnerOf(user).onPointerMove(int(e->touches[i].identifier), double(e->touches[i].targetX),
                                         double(e->touches[i].targetY));
    return EM_TRUE;
}

// Also registered for cancelled touches, so a finger the browser takes away is released and does
// not stay pressed.
EM_BOOL onTouchEnd(int, const EmscriptenTouchEvent* e, void* user) {
    WebRunner& runner = runnerOf(user);
    runner.startSound();  // the end of a tap is what lets a page play sound
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            runner.onPointerUp(int(e->touches[i].identifier), double(e->touches[i].targetX),
                               double(e->touches[i].targetY));
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebRunner& runner = runnerOf(user);
    // The page's coordinates: the moves and the release come to the window, not the canvas.
    const double x = double(e->clientX), y = double(e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        runner.onMouseMove(x, y);
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        runner.startSound();
        runner.onMouseDown(x, y);
    } else {
        runner.onMouseUp(x, y);
    }
    return EM_TRUE;
}

// Returning true keeps the browser from acting on the key too, such as opening its developer tools
// on F12. Other keys stay with the browser, though they still start the sound.
EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    WebRunner& runner = runnerOf(user);
    runner.startSound();
    const std::string key = e->key;
    if (key == "Escape") {
        runner.onBackKey();
        return EM_TRUE;
    }
    if (key == "F12") {  // as in the window
        runner.onCaptureKey();
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (e->hidden)
        runnerOf(user).onHidden();
    else
        runnerOf(user).onShown();
    return EM_FALSE;
}

// Where the canvas stands in the page: inside the phone's safe area, clear of its notch.
EM_JS(double, corvalin_canvas_left, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, corvalin_canvas_top, (), { return Module.canvas.getBoundingClientRect().top; });

// The page shows its "turn your phone" notice over the game (a phone held sideways).
EM_JS(int, corvalin_sideways, (), {
    return typeof corvalinPage !== 'undefined' && corvalinPage.sideways && corvalinPage.sideways.matches ? 1 : 0;
});

// Hands a picture the renderer wrote to the page's memory to the player as a download, then
// lets the file go.
bool downloadAndRemove(const std::string& path, const std::string& name) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::remove(path.c_str());
    return !bytes.empty() && platform::BrowserDownload().download(name, bytes, "image/png");
}

void frameCallback(void* user) { static_cast<WebRunner*>(user)->frame(); }

// Takes a copy, since sorting would destroy the time order of the caller's list. For an even count
// it gives the upper of the two middle values: 4, 1, 3, 2 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WebRunner::WebRunner(GameSession& game, Hands* hands) : game_(game), hands_(hands), replays_(game) {
    if (!glfwInit()) {
        error_ = "cannot start the page's window system";
        return;
    }
    fitCanvas();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);  // an opaque canvas: the browser composites it for less
    window_ = glfwCreateWindow(std::max(framebufferWidth_, 1), std::max(framebufferHeight_, 1), "Corvalin",
                               nullptr, nullptr);
    if (!window_) {
        error_ = "this browser cannot draw WebGL 2";
        return;
    }
    glfwMakeContextCurrent(window_);
    try {
        renderer_ = std::make_unique<render::Renderer>();
    } catch (const std::exception& e) {
        error_ = std::string("cannot draw: ") + e.what();
        return;
    }

    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouchStart);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouchMove);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouchEnd);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouchEnd);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouse);
    // Moves and the release on the window: a drag let go outside the page still ends there (the
    // browser hands that release to the window, not to the canvas). The canvas sits at the page's
    // origin, so the window's coordinates are the canvas's.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    game_.world().setVibration(&vibration_);
}

WebRunner::~WebRunner() {
    game_.world().setVibration(nullptr);
    renderer_.reset();
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

void WebRunner::start() {
    // Without this the first frame would measure its elapsed time from an unset or stale moment.
    lastFrameAt_ = emscripten_get_now();
    // 0: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(frameCallback, this, 0, EM_FALSE);
}

void WebRunner::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const int width = int(std::lround(cssW * ratio));
    const int height = int(std::lround(cssH * ratio));
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    canvasLeft_ = corvalin_canvas_left();
    canvasTop_ = corvalin_canvas_top();
    // Held sideways, the game stands still under the notice, as in a hidden page.
    sideways_ = corvalin_sideways() != 0;
    followAway();
    if (width != framebufferWidth_ || height != framebufferHeight_) {
        framebufferWidth_ = width;
        framebufferHeight_ = height;
        emscripten_set_canvas_element_size(kCanvas, width, height);
    }
    // A drag turns by CSS pixels, what the finger moved, at every pixel ratio and cap: game units
    // to a CSS pixel.
    game_.world().pointer().pixelsPerDp =
        render::Letterbox::pixelsPerScreenUnit(cssW, width) * render::Letterbox::gameUnitsPerPixel(viewport());
}

void WebRunner::frame() {
    const double begin = emscripten_get_now();
    const double elapsed = (begin - lastFrameAt_) / 1000.0;
    // No game frame is shorter than a 480 Hz screen's: a faster browser's frames add up until one
    // is that long, and the canvas keeps showing the last picture meanwhile.
    if (elapsed < engine::World::kShortestFrame) return;
    fitCanvas();
    const render::PixelRect view = viewport();
    if (frames_ > 0) intervalMs_.push_back(begin - lastFrameAt_);
    lastFrameAt_ = begin;
    if (view.empty()) return;
    engine::World& world = game_.world();
    // The game's screen is its own size, as in the window; only the drawing is the canvas's.
    world.screenWidth = render::Letterbox::kGameWidth;
    world.screenHeight = render::Letterbox::gameHeight(view);
    try {
        game_.step(hands_, elapsed);
        replays_.afterFrame();
        // In the same frame: WebGL keeps a picture only until it is shown. The frame to show is
        // drawn over the pictures.
        downloadCaptures();
        renderer_->render(world, framebufferWidth_, framebufferHeight_, view);
    } catch (const std::exception& e) {
        // Nothing may escape into the browser's loop: one bad frame is logged, the next one goes on.
        engine::Log::line(std::string("frame failed: ") + e.what());
    }
    ++frames_;
    const double end = emscripten_get_now();
    if (firstFrameAt_ < 0) firstFrameAt_ = end;
    workMs_.push_back(end - begin);
    if (workMs_.size() > kFramesKept) workMs_.erase(workMs_.begin(), workMs_.begin() + kFramesKept / 2);
    if (intervalMs_.size() > kFramesKept) intervalMs_.erase(intervalMs_.begin(), intervalMs_.begin() + kFramesKept / 2);
}

void WebRunner::downloadCaptures() {
    for (const platform::CaptureRequest& request : captures_) {
        // Only the name: the download lands where the browser puts downloads.
        const std::string name = request.fileName.substr(request.fileName.find_last_of('/') + 1);
        const std::string path = "/tmp/" + name;
        bool saved = false;
        try {
            renderer_->render(game_.world(), framebufferWidth_, framebufferHeight_, viewport(), request.leftOutObjects());
            renderer_->capture(path);
            saved = downloadAndRemove(path, name);
        } catch (const std::exception& e) {
            engine::Log::line(std::string("screen capture failed: ") + e.what());
        }
        if (request.written) request.written(saved);
    }
    captures_.clear();
}

render::PixelRect WebRunner::viewport() const {
    return render::Letterbox::fill(framebufferWidth_, framebufferHeight_);
}

void WebRunner::toGame(double cssX, double cssY, float& x, float& y) const {
    const render::PixelRect view = viewport();
    render::Letterbox::cursorToViewport(cssX, cssY, int(std::lround(cssWidth_)), int(std::lround(cssHeight_)),
                                        framebufferWidth_, framebufferHeight_, view, x, y);
    x *= render::Letterbox::gameUnitsPerPixel(view);
    y *= view.height > 0 ? float(render::Letterbox::gameHeight(view)) / float(view.height) : 1.0f;
}

void WebRunner::onPointerDown(int id, double cssX, double cssY) {
    float x, y;
    toGame(cssX, cssY, x, y);
    touch_.down(id, x, y, game_.world().pointer());
}

void WebRunner::onPointerMove(int id, double cssX, double cssY) {
    float x, y;
    toGame(cssX, cssY, x, y);
    touch_.move(id, x, y, game_.world().pointer());
}

void WebRunner::onPointerUp(int id, double cssX, double cssY) {
    float x, y;
    toGame(cssX, cssY, x, y);
    touch_.up(id, x, y, game_.world().pointer());
}

// The mouse is one more finger, the one a touch screen never reports.
constexpr int kMouseId = -1;

void WebRunner::onMouseDown(double pageX, double pageY) {
    onPointerDown(kMouseId, pageX - canvasLeft_, pageY - canvasTop_);
}
void WebRunner::onMouseMove(double pageX, double pageY) {
    float x, y;
    toGame(pageX - canvasLeft_, pageY - canvasTop_, x, y);
    if (!touch_.active()) game_.world().pointer().moveTo(x, y);  // hover, as the desktop reports it
    touch_.move(kMouseId, x, y, game_.world().pointer());
}
void WebRunner::onMouseUp(double pageX, double pageY) { onPointerUp(kMouseId, pageX - canvasLeft_, pageY - canvasTop_); }

void WebRunner::onBackKey() { game_.onBack(); }

void WebRunner::onCaptureKey() { game_.capturePicture(); }

void WebRunner::onHidden() {
    hidden_ = true;
    followAway();
    game_.saveProfile();
    replays_.keepNow();  // a hidden page may be closed without another word
}

void WebRunner::onShown() {
    hidden_ = false;
    followAway();
}

void WebRunner::followAway() {
    const bool away = hidden_ || sideways_;
    if (away == away_) return;
    away_ = away;
    game_.setAway(away);
}

void WebRunner::startSound() {
    if (sound_) return;
    sound_ = std::make_unique<audio::OpenAlAudioOutput>();
    if (away_) sound_->setSilenced(true);  // a key pressed under the notice starts it, still silent
    game_.world().setAudio(sound_.get());
}

std::string WebRunner::status() const {
    nlohmann::json s;
    s["frames"] = frames_;
    s["firstFrameMs"] = firstFrameAt_;
    s["error"] = error_;
    s["canvas"] = {framebufferWidth_, framebufferHeight_};
    s["sound"] = sound_ != nullptr;
    s["levelsPassed"] = game_.levelsPassed();
    s["levelsFailed"] = game_.levelsFailed();
    s["level"] = GameState::level;
    s["playing"] = !GameState::finished;
    s["profileLevel"] = PlayerData::ins ? PlayerData::ins->data.level : -1;
    std::string screen, overlay;
    if (GameUI* ui = GameUI::ins) {
        if (ui->panelMainMenu && ui->panelMainMenu->activeInHierarchy()) screen = "main";
        if (ui->panelGameMenu && ui->panelGameMenu->activeInHierarchy()) screen = "game";
        if (engine::GameObject* top = ui->topUi()) overlay = top->name;
    }
    s["screen"] = screen;
    s["overlay"] = overlay;
    const Scene* scene = game_.scene().scene;
    const CStage* tower = scene ? scene->activeStage.get() : nullptr;
    s["note"] = game_.screenNote().showing();
    s["sideways"] = sideways_;
    s["towerAngle"] = tower ? tower->transform().localEulerAngles().y : 0.0f;
    return s.dump();
}

std::string WebRunner::frameTimes() const {
    nlohmann::json t;
    t["work"] = workMs_;
    t["interval"] = intervalMs_;
    t["medianWork"] = median(workMs_);
    return t.dump();
}

std::string WebRunner::widgetRect(const std::string& bindName, int bindIndex) const {
    const render::PixelRect view = viewport();
    if (view.empty()) return "{}";
    for (engine::Widget* widget : engine::boundWidgets(game_.world(), engine::BoundBy::Field, bindName, bindIndex)) {
        // -1 names a widget outside any list, not every cell.
        if (!widget->gameObject().activeInHierarchy() || widget->bindIndex != bindIndex) continue;
        const render::Box box = render::UiMetrics(view.width, view.height).toPixels(render::UiMetrics::widgetBox(*widget));
        const double toCssX = cssWidth_ / framebufferWidth_, toCssY = cssHeight_ / framebufferHeight_;
        nlohmann::json r;
        r["x"] = canvasLeft_ + (view.x + box.left()) * toCssX;
        r["y"] = canvasTop_ + (framebufferHeight_ - (view.y + box.top())) * toCssY;
        r["width"] = 2 * box.halfWidth * toCssX;
        r["height"] = 2 * box.halfHeight * toCssY;
        return r.dump();
    }
    return "{}";
}
