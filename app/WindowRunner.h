#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameSession;
class Hands;
namespace audio {
class OpenAlAudioOutput;
}
namespace platform {
class Clipboard;
}
namespace render {
struct PreparedPictures;
}

// Plays the game in a window: GLFW and OpenGL 3.3, a portrait 9:16 picture letterboxed in a
// resizable, high-DPI aware window, the pointer as the game's, F11 for full screen, Esc for back,
// sound through OpenAL. Closing the window saves the profile. While minimised the game stands
// still, paused and silent.
class WindowRunner {
public:
    struct Options {
        int width = 540;  // window size in screen units
        int height = 960;
        bool fullscreen = false;
        int frames = 0;  // stop after this many frames (0: run until closed), each one fixed step
        // Every frame one fixed step of game time, as headless (a script plays so); real time else.
        bool fixedStep = false;
        // Written from frame `frames`; with no frame count, from the last frame, once the game
        // says it is finished.
        std::optional<std::filesystem::path> screenshot;
        std::filesystem::path profileDirectory;           // where relative screenshot names land
        bool stats = false;  // print frame-time figures at exit; vsync off so they show the work
        // Above 0: the hands are a replay, shown at this speed (1, 2, 4...) on its own frame times;
        // the window's input only watches.
        double replaySpeed = 0;
        bool closeAtReplayEnd = false;  // else the last frame stays until the window is closed
    };

    explicit WindowRunner(const Options& options);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window and its OpenGL 3.3 context; if that fails, error() says why in one line
    // (no display: that --headless runs without one). Once a display is found, and before the
    // window opens, `displayFound` is told the framebuffer size the window is expected to have:
    // Mesa takes most of the start-up opening the window, time the caller can use on another thread.
    bool open(const std::function<void(int framebufferWidth, int framebufferHeight)>& displayFound = {});
    bool ok() const { return error_.empty(); }
    // The desktop's clipboard, through the window once it is open.
    platform::Clipboard& clipboard();
    const std::string& error() const { return error_; }
    // Pictures made beforehand for the first frame (after open()).
    void adopt(render::PreparedPictures&& pictures);
    // The sound output, opened while the window opened; without one, run() opens the device.
    void adoptSound(std::unique_ptr<audio::OpenAlAudioOutput> sound);

    // Plays the session, with whoever plays in hand (none: the person at the window), until the
    // window closes, `frames` have been drawn, the player quits or `finished` says the run has
    // done what it was for (asked after every frame). After open(). Returns the exit status: 0
    // when the run ended as asked, 1 (with one line on standard error) when a screenshot asked
    // for could not be written.
    int run(GameSession& game, Hands* hands = nullptr, const std::function<bool()>& finished = {});

    // OpenAL's own error lines would repeat what the sound output's one line says (unless asked
    // for). Sets the environment: call it before other threads start.
    static void quietSoundLog();
    // Sets up the process for the window before any other thread starts: the sound log as above,
    // the input method without compose sequences, and the locale GLFW would set.
    static void prepareProcess();

    // Where a screenshot name lands: an absolute path as it is, a relative one in the profile
    // directory.
    static std::filesystem::path resolveScreenshot(const std::filesystem::path& file,
                                                   const std::filesystem::path& profileDirectory);

private:
    struct Window;
    class WindowClipboard;
    Options options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<WindowClipboard> clipboard_;
    std::unique_ptr<audio::OpenAlAudioOutput> sound_;
    std::string error_;
};
