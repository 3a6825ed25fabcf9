#include "app/WindowRunner.h"

#include <epoxy/gl.h>
// epoxy first: it provides the GL declarations GLFW would otherwise pull in.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "app/StartClock.h"
#include "audio/OpenAlAudioOutput.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "platform/Clipboard.h"
#include "render/gl/Renderer.h"
#include "render/layout/Letterbox.h"
#include "render/scene/FrameStats.h"
#include "session/GameSession.h"
#include "session/Hands.h"

namespace {

std::string lastGlfwError;

void recordGlfwError(int, const char* description) {
    lastGlfwError = description ? description : "";
}


// What the GLFW callbacks reach through the window's user pointer.
struct WindowState {
    GameSession* game = nullptr;
    GLFWwindow* window = nullptr;
    bool iconified = false;
    // A replay plays: the person at the window only watches (F11 and closing still work).
    bool watching = false;
    int windowedX = 100, windowedY = 100, windowedWidth = 540, windowedHeight = 960;

    engine::PointerState& pointer() { return game->world().pointer(); }

    // In the game's screen units, whatever the window's size; also tells the pointer how many of
    // them a screen unit of the window is (a high-DPI window, a window larger than the game).
    void cursorInGame(double cx, double cy, float& x, float& y) {
        int ww, wh, fw, fh;
        glfwGetWindowSize(window, &ww, &wh);
        glfwGetFramebufferSize(window, &fw, &fh);
        const render::PixelRect view = render::Letterbox::fit(fw, fh);
        render::Letterbox::cursorToViewport(cx, cy, ww, wh, fw, fh, view, x, y);
        const float unitsPerPixel = render::Letterbox::gameUnitsPerPixel(view);
        x *= unitsPerPixel;
        y *= view.height > 0 ? float(render::Letterbox::kGameHeight) / float(view.height) : 1.0f;
        pointer().pixelsPerDp = render::Letterbox::pixelsPerScreenUnit(ww, fw) * unitsPerPixel;
    }

    void toggleFullscreen() {
        if (GLFWmonitor* current = glfwGetWindowMonitor(window)) {
            (void)current;
            glfwSetWindowMonitor(window, nullptr, windowedX, windowedY, windowedWidth, windowedHeight, GLFW_DONT_CARE);
            return;
        }
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        glfwGetWindowPos(window, &windowedX, &windowedY);
        glfwGetWindowSize(window, &windowedWidth, &windowedHeight);
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    }
};

// Null once the run is over: the window may still report while it closes.
WindowState* stateOf(GLFWwindow* window) {
    return static_cast<WindowState*>(glfwGetWindowUserPointer(window));
}

void onMouseButton(GLFWwindow* window, int button, int action, int) {
    WindowState* s = stateOf(window);
    if (!s || s->watching || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double cx, cy;
    glfwGetCursorPos(window, &cx, &cy);
    float x, y;
    s->cursorInGame(cx, cy, x, y);
    if (action == GLFW_PRESS)
        s->pointer().press(x, y);
    else if (action == GLFW_RELEASE)
        s->pointer().release(x, y);
}

void onCursor(GLFWwindow* window, double cx, double cy) {
    WindowState* s = stateOf(window);
    if (!s || s->watching) return;
    float x, y;
    s->cursorInGame(cx, cy, x, y);
    s->pointer().moveTo(x, y);
}

// The arrows and A/D turn the tower while held (keys, not the characters: A/D sit where they
// are on any keyboard layout's physical keys as GLFW names them).
bool turnKey(engine::TurnKeys& keys, int key, int action) {
    bool held = action != GLFW_RELEASE;
    if (key == GLFW_KEY_LEFT || key == GLFW_KEY_A) keys.left = held;
    else if (key == GLFW_KEY_RIGHT || key == GLFW_KEY_D) keys.right = held;
    else return false;
    return true;
}

void onKey(GLFWwindow* window, int key, int, int action, int) {
    WindowState* s = stateOf(window);
    if (!s) return;
    if (s->watching) {
        if (key == GLFW_KEY_F11 && action == GLFW_PRESS) s->toggleFullscreen();
        return;
    }
    if (turnKey(s->game->world().turnKeys(), key, action) || action != GLFW_PRESS) return;
    if (key == GLFW_KEY_F11) s->toggleFullscreen();
    if (key == GLFW_KEY_ESCAPE) s->game->onBack();
    if (key == GLFW_KEY_F12) s->game->capturePicture();
}

// Leaving the window may be the last thing the player does: keep what they have.
void saveOn(GLFWwindow* window, bool leaving) {
    WindowState* s = stateOf(window);
    if (s && leaving) s->game->saveProfile();
}
void onFocus(GLFWwindow* window, int focused) {
    WindowState* s = stateOf(window);
    if (!s || s->watching) return;
    // A key let go in another window never reaches this one.
    if (!focused) s->game->world().turnKeys().release();
    saveOn(window, !focused);
}
void onIconify(GLFWwindow* window, int iconified) {
    WindowState* s = stateOf(window);
    if (!s) return;
    s->iconified = iconified != 0;
    if (s->watching) return;  // the replay goes on where it was
    s->game->setAway(s->iconified);
    saveOn(window, s->iconified);
}

// The size the window's framebuffer will have: a window scaled to the monitor as GLFW does it
// (X11 has no framebuffer scale of its own), or the monitor's mode in full screen.
void expectedFramebuffer(const WindowRunner::Options& options, int& width, int& height) {
    width = options.width;
    height = options.height;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    if (options.fullscreen) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            width = mode->width;
            height = mode->height;
        }
        return;
    }
    float xscale = 1, yscale = 1;
    glfwGetMonitorContentScale(monitor, &xscale, &yscale);
    width = int(float(width) * xscale);
    height = int(float(height) * yscale);
}

GLFWwindow* openWindow(const WindowRunner::Options& options) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Nothing uses stencil; without it a software renderer clears depth with a plain fill
    // instead of keeping the stencil bits of every pixel.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWmonitor* monitor = options.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) monitor = nullptr;
    return glfwCreateWindow(monitor ? mode->width : options.width, monitor ? mode->height : options.height,
                            "Corvalin", monitor, nullptr);
}

// One of the game's screenshots: written, or one line why not; the game is told either way.
void writeCapture(render::Renderer& renderer, engine::World& world, int fw, int fh,
                  const platform::CaptureRequest& request, const std::filesystem::path& profileDirectory) {
    bool saved = false;
    try {
        renderer.render(world, fw, fh, request.leftOutObjects());
        renderer.capture(WindowRunner::resolveScreenshot(request.fileName, profileDirectory));
        saved = true;
    } catch (const std::exception& e) {
        engine::Log::line(std::string("screen capture failed: ") + e.what());
    }
    if (request.written) request.written(saved);
}

}  // namespace

void WindowRunner::quietSoundLog() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

void WindowRunner::prepareProcess() {
    quietSoundLog();
    // Xlib's input method reads the locale's whole compose table when GLFW starts (some 10 ms)
    // for dead keys and compose sequences: the game takes no text, and its keys come as they are.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    // What glfwInit does to a "C" locale; here, since setlocale is not safe while other threads
    // run, and the window's start runs some.
    if (std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C") == 0) std::setlocale(LC_CTYPE, "");
}

std::filesystem::path WindowRunner::resolveScreenshot(const std::filesystem::path& file,
                                                      const std::filesystem::path& profileDirectory) {
    return file.is_absolute() ? file : profileDirectory / file;
}

struct WindowRunner::Window {
    GLFWwindow* handle = nullptr;
    std::unique_ptr<render::Renderer> renderer;

    ~Window() {
        renderer.reset();  // its GL objects go while the context is still there
        if (handle) glfwDestroyWindow(handle);
        glfwTerminate();
    }
};

class WindowRunner::WindowClipboard final : public platform::Clipboard {
public:
    void setText(const std::string& text, std::function<void(bool)> done) override {
        if (!window) {
            done(false);
            return;
        }
        glfwGetError(nullptr);  // an earlier error is not this one's
        glfwSetClipboardString(window, text.c_str());
        done(glfwGetError(nullptr) == GLFW_NO_ERROR);
    }
    GLFWwindow* window = nullptr;
};

platform::Clipboard& WindowRunner::clipboard() { return *clipboard_; }

WindowRunner::WindowRunner(const Options& options)
    : options_(options), clipboard_(std::make_unique<WindowClipboard>()) {}

bool WindowRunner::open(const std::function<void(int, int)>& displayFound) {
    const Options& options = options_;
    glfwSetErrorCallback(recordGlfwError);
    if (!glfwInit()) {
        error_ = "no display found (" + lastGlfwError + "); --headless runs without one";
        return false;
    }
    window_ = std::make_unique<Window>();
    if (displayFound) {
        int width = 0, height = 0;
        expectedFramebuffer(options, width, height);
        displayFound(width, height);
    }
    window_->handle = openWindow(options);
    if (!window_->handle) {
        error_ = "cannot open an OpenGL 3.3 window: " + lastGlfwError;
        return false;
    }
    glfwMakeContextCurrent(window_->handle);
    clipboard_->window = window_->handle;
    // Measured and captured runs go as fast as they can; play waits for the screen.
    glfwSwapInterval(options.stats || options.frames > 0 || options.screenshot ? 0 : 1);
    glfwSetWindowSizeLimits(window_->handle, 90, 160, GLFW_DONT_CARE, GLFW_DONT_CARE);
    try {
        window_->renderer = std::make_unique<render::Renderer>();
    } catch (const std::exception& e) {
        error_ = std::string("cannot draw: ") + e.what();
    }
    return ok();
}

void WindowRunner::adopt(render::PreparedPictures&& pictures) {
    if (window_ && window_->renderer) window_->renderer->adopt(std::move(pictures));
}

void WindowRunner::adoptSound(std::unique_ptr<audio::OpenAlAudioOutput> sound) { sound_ = std::move(sound); }

WindowRunner::~WindowRunner() = default;

int WindowRunner::run(GameSession& game, Hands* hands, const std::function<bool()>& finished) {
    if (ok() && !(window_ && window_->renderer)) error_ = "the window is not open";
    if (!ok()) {
        std::cerr << "corvalin: " << error_ << "\n";
        return 1;
    }
    const Options& options = options_;
    GLFWwindow* window = window_->handle;
    render::Renderer& renderer = *window_->renderer;
    const bool measuring = options.stats || options.frames > 0;

    WindowState state;
    state.game = &game;
    state.window = window;
    const bool replaying = options.replaySpeed > 0;
    state.watching = replaying;
    double replayBudget = 0;  // game time the replay is behind the clock
    glfwSetWindowUserPointer(window, &state);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursor);
    glfwSetKeyCallback(window, onKey);
    glfwSetWindowFocusCallback(window, onFocus);
    glfwSetWindowIconifyCallback(window, onIconify);

    engine::World& world = game.world();
    if (!sound_) {
        quietSoundLog();
        sound_ = std::make_unique<audio::OpenAlAudioOutput>();
    }
    engine::AudioOutput* previousAudio = world.audio();
    world.setAudio(sound_.get());

    // The game's own screenshots, drawn and written after the next update.
    std::vector<platform::CaptureRequest> captures;
    game.screenCapture().connect([&](platform::CaptureRequest request) { captures.push_back(std::move(request)); });

    render::FrameStats stats, updateStats, drawStats;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto lastShown = last;
    int drawn = 0;
    double firstFrameShown = 0;
    int status = 0;
    bool screenshotWritten = false;
    // A drawn frame is shown only after the next frame's update: a software renderer rasterises
    // it on its own threads meanwhile, instead of the game waiting for it and then for the game.
    bool framePending = false;
    auto show = [&] {
        glfwSwapBuffers(window);
        framePending = false;
        auto shown = Clock::now();
        if (measuring) stats.add(std::chrono::duration<double, std::milli>(shown - lastShown).count());
        lastShown = shown;
    };
    while (!glfwWindowShouldClose(window)) {
        auto frameStart = Clock::now();
        glfwPollEvents();
        int fw, fh;
        glfwGetFramebufferSize(window, &fw, &fh);
        render::PixelRect view = render::Letterbox::fit(fw, fh);
        // Minimised: nothing to draw. X11 keeps the window's size then, so the state counts too.
        if (view.empty() || state.iconified) {
            if (framePending) show();
            glfwWaitEventsTimeout(0.1);
            last = lastShown = Clock::now();
            continue;
        }
        double elapsed = std::chrono::duration<double>(frameStart - last).count();
        const bool fixedStep = options.frames > 0 || options.fixedStep;
        // No game frame is shorter than a 480 Hz screen's: a faster loop waits for it.
        if (!fixedStep && !replaying && elapsed < engine::World::kShortestFrame) {
            glfwWaitEventsTimeout(engine::World::kShortestFrame - elapsed);
            continue;
        }
        last = frameStart;
        bool replayOver = false;
        if (replaying) {
            // A replay keeps its own frame times; the window shows them at the asked speed.
            replayBudget = std::min(replayBudget + elapsed * options.replaySpeed,
                                    engine::World::kLongestFrame * options.replaySpeed);
            while (auto next = hands->frameSeconds()) {
                if (*next > replayBudget) break;
                replayBudget -= *next;
                game.step(hands);
            }
            replayOver = !hands->frameSeconds();
        } else {
            // The game's screen is its own size; only the drawing is the window's.
            world.screenWidth = render::Letterbox::kGameWidth;
            world.screenHeight = render::Letterbox::kGameHeight;
            game.step(hands, fixedStep ? double(engine::World::kFixedStep) : elapsed);
        }
        auto updated = Clock::now();
        if (framePending) show();
        // A picture asked for is drawn first, without what it leaves out; the frame to show
        // is drawn over it.
        for (const auto& request : captures) writeCapture(renderer, world, fw, fh, request, options.profileDirectory);
        captures.clear();
        auto drawing = Clock::now();
        renderer.render(world, fw, fh);
        if (measuring) {
            updateStats.add(std::chrono::duration<double, std::milli>(updated - frameStart).count());
            drawStats.add(std::chrono::duration<double, std::milli>(Clock::now() - drawing).count());
        }
        ++drawn;

        const bool ending = (options.frames > 0 && drawn >= options.frames) || game.quitAsked() ||
                            (finished && finished()) || (replaying && replayOver && options.closeAtReplayEnd);
        if (options.screenshot && (options.frames > 0 ? drawn == options.frames : ending)) {
            auto path = resolveScreenshot(*options.screenshot, options.profileDirectory);
            try {
                renderer.capture(path);
                screenshotWritten = true;
            } catch (const std::exception& e) {
                std::cerr << "corvalin: cannot write the screenshot: " << e.what() << "\n";
                status = 1;
            }
        }
        // The first frame and the last are shown at once.
        if (drawn > 1 && !ending) {
            glFlush();
            framePending = true;
            continue;
        }
        show();
        if (drawn == 1) {
            firstFrameShown = StartClock::millisecondsSinceStart();
            renderer.warmUp();
            lastShown = Clock::now();  // the warm-up is start-up, not a frame
        }
        if (ending) break;
    }
    if (framePending) show();

    game.saveProfile();
    game.screenCapture().connect({});
    world.setAudio(previousAudio);
    glfwSetWindowUserPointer(window, nullptr);
    if (options.stats) {
        std::cout << "frame time: " << stats.summary() << "\n"
                  << "  of which game update: median " << updateStats.median() << " ms, handing the drawing to GL: median "
                  << drawStats.median() << " ms\n"
                  << "first frame shown " << firstFrameShown << " ms after start" << std::endl;
    }
    if (options.screenshot && !screenshotWritten && status == 0) {
        std::cerr << "corvalin: the window closed before the frame to capture; no screenshot written\n";
        status = 1;
    }
    return status;
}
