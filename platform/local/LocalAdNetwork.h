#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/local/AdBehaviour.h"

namespace platform {

// A local stand-in for an ad network: it fills or refuses loads, plays a video for its length
// and grants or withholds the reward, with a behaviour set for tests and demos. Like a real SDK
// it answers on a thread of its own: the listener is called there, never on the game thread.
//
// Its clock is network time, which the game thread advances once a frame (real time in the
// window, game time headless); advance() returns once everything due by then has run, so the
// same frames always see the same events.
class LocalAdNetwork {
public:
    static constexpr double kLoadSeconds = 2;
    static constexpr double kSlowLoadSeconds = 30;
    static constexpr double kVideoSeconds = 5;
    static constexpr double kCloseEarlySeconds = 2;
    static constexpr const char* kNoFill = "No fill";

    struct Event {
        enum Kind {
            Loaded,
            FailedToLoad,
            Opened,
            Started,
            Rewarded,
            Closed,
            LeftApplication,
            BannerLoaded,
            BannerFailed,
            Other,  // any other event of the network, named by message
        };
        Kind kind;
        std::string message;  // failures: why; Rewarded: the reward's type
        double amount = 0;    // Rewarded
    };
    using Listener = std::function<void(const Event&)>;

    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 10;

    LocalAdNetwork(std::string name, AdBehaviour behaviour, Listener listener);
    ~LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    const std::string& name() const { return name_; }
    // Applies from the next load on; a video already loaded keeps the behaviour it was loaded with.
    void setBehaviour(AdBehaviour behaviour);
    AdBehaviour behaviour() const;

    // The operations the SDK layers forward, from the game thread.
    void requestVideo();
    bool videoReady() const;
    bool showVideo();   // false, and nothing happens, when no video is ready
    void closeVideo();  // the viewer closes the video: no reward unless it has already come
    void clickVideo();  // the viewer presses the ad: the network reports leaving the application
    void requestBanner(const std::string& label);

    // What the window draws: the video being shown, and the banner once it has loaded.
    std::optional<double> videoSecondsLeft() const;
    std::optional<std::string> banner() const;

    // Network time, advanced by the game thread at the start of each frame.
    void advance(double seconds);
    double now() const;

    // Sends an event from the network thread after `delay` seconds of network time (tests).
    void sendLater(double delay, Event event);
    // Makes the next SDK operation fail with this message, as a broken SDK would (tests).
    void failNextCall(const std::string& what);
    // Called by the SDK layers at the start of each operation; throws an injected failure.
    void checkFault();

private:
    struct Task {
        double due;
        uint64_t order;
        std::function<void()> run;
    };

    void schedule(double due, std::function<void()> run);  // mutex held
    bool somethingDue() const;                             // mutex held
    void work();
    void runNext(std::unique_lock<std::mutex>& lock);  // the earliest due task, with the mutex let go
    void emit(const Event& event) const { listener_(event); }

    const std::string name_;
    const Listener listener_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the network thread: work is due, or stop
    std::condition_variable idle_;  // the game thread: nothing due is left
    std::vector<Task> tasks_;       // a heap, earliest first
    uint64_t nextOrder_ = 0;
    double now_ = 0;
    bool running_ = false;
    bool stop_ = false;
    AdBehaviour behaviour_;
    bool ready_ = false;
    AdBehaviour readyBehaviour_ = AdBehaviour::Fill;
    uint64_t showing_ = 0;  // the video being shown, 0: none
    uint64_t shows_ = 0;
    double showEnds_ = 0;
    std::optional<std::string> banner_;
    std::string fault_;
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
