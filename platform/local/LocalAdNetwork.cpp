/*
 * Keeps a heap of timed tasks against a clock that moves only in advance(). Requests, shows and
 * closes change state at once and queue tasks that report the outcome through the listener. Due
 * tasks run on the network's own thread, or inside advance() where there is none. One mutex guards
 * the state; tasks run with it released, so they lock it again to touch state and let it go before
 * calling the listener.
 */
#include "platform/local/LocalAdNetwork.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// A page without threads (emscripten's default) has the browser's one thread: there the
// network's events run inside advance(), on the game thread, as a browser SDK's do.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif

// The standard heap keeps its greatest element in front, so "greater" here means due later. Equal
// times fall back to scheduling order, which keeps Opened ahead of a Closed queued at the same
// instant.
bool later(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

double loadSeconds(AdBehaviour behaviour) {
    return behaviour == AdBehaviour::Slow ? LocalAdNetwork::kSlowLoadSeconds : LocalAdNetwork::kLoadSeconds;
}
}  // namespace

LocalAdNetwork::LocalAdNetwork(std::string name, AdBehaviour behaviour, Listener listener)
    : name_(std::move(name)),
      listener_(std::move(listener)),
      behaviour_(behaviour),
      thread_(kOwnThread ? std::thread([this] { work(); }) : std::thread()) {}

LocalAdNetwork::~LocalAdNetwork() {
    {
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. Tasks still queued are dropped; one already running finishes before join
        // returns.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void LocalAdNetwork::setBehaviour(AdBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

AdBehaviour LocalAdNetwork::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

void LocalAdNetwork::requestVideo() {
    std::lock_guard lock(mutex_);
    const AdBehaviour behaviour = behaviour_;
    // The behaviour is fixed at the request: asked for at time 10 while Slow, the answer comes at
    // 40 even if setBehaviour is called meanwhile.
    schedule(now_ + loadSeconds(behaviour), [this, behaviour] {
        if (behaviour == AdBehaviour::NoFill || behaviour == AdBehaviour::Off) {
            emit({Event::FailedToLoad, kNoFill});
            return;
        }
        {
            std::lock_guard inner(mutex_);
            ready_ = true;
            readyBehaviour_ = behaviour;
        }
        emit({Event::Loaded, ""});
    });
}

bool LocalAdNetwork::videoReady() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

bool LocalAdNetwork::showVideo() {
    std::lock_guard lock(mutex_);
    if (!ready_ || showing_) return false;
    ready_ = false;
    // The number ties the closing task to this show. If show 1 starts at 0 and is closed at 1, and
    // show 2 starts at 3, show 1's task at 5 sees 2 and leaves it alone.
    const uint64_t show = showing_ = ++shows_;
    showEnds_ = now_ + kVideoSeconds;
    schedule(now_, [this] {
        emit({Event::Opened, ""});
        emit({Event::Started, ""});
    });
    const bool watched = readyBehaviour_ != AdBehaviour::CloseEarly;
    schedule(now_ + (watched ? kVideoSeconds : kCloseEarlySeconds), [this, show, watched] {
        {
            std::lock_guard inner(mutex_);
            if (showing_ != show) return;  // closed by the viewer already
            showing_ = 0;
        }
        if (watched) emit({Event::Rewarded, kRewardType, kRewardAmount});
        emit({Event::Closed, ""});
    });
    return true;
}

void LocalAdNetwork::closeVideo() {
    std::lock_guard lock(mutex_);
    if (!showing_) return;
    // Clearing this turns the queued closing task into a no-op, so no reward follows and Closed is
    // sent once.
    showing_ = 0;
    schedule(now_, [this] { emit({Event::Closed, ""}); });
}

void LocalAdNetwork::clickVideo() {
    std::lock_guard lock(mutex_);
    if (!showing_) return;
    schedule(now_, [this] { emit({Event::LeftApplication, ""}); });
}

void LocalAdNetwork::requestBanner(const std::string& label) {
    std::lock_guard lock(mutex_);
    const AdBehaviour behaviour = behaviour_;
    schedule(now_ + loadSeconds(behaviour), [this, behaviour, label] {
        if (behaviour == AdBehaviour::NoFill || behaviour == AdBehaviour::Off) {
            emit({Event::BannerFailed, kNoFill});
            return;
        }
        {
            std::lock_guard inner(mutex_);
            banner_ = label;
        }
        emit({Event::BannerLoaded, ""});
    });
}

std::optional<double> LocalAdNetwork::videoSecondsLeft() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    // The clock can pass the end before the closing task has run, hence the floor at zero.
    return std::max(0.0, showEnds_ - now_);
}

std::optional<std::string> LocalAdNetwork::banner() const {
    std::lock_guard lock(mutex_);
    return banner_;
}

void LocalAdNetwork::advance(double seconds) {
    std::unique_lock lock(mutex_);
    now_ += seconds;
    // A task queued between frames may already be off the heap but still running, so an empty heap
    // alone does not mean idle.
    if (!running_ && !somethingDue()) return;  // the usual frame: no hand-off at all
    if (!kOwnThread) {
        while (somethingDue()) runNext(lock);
        return;
    }
    wake_.notify_one();
    idle_.wait(lock, [this] { return !running_ && !somethingDue(); });
}

double LocalAdNetwork::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void LocalAdNetwork::sendLater(double delay, Event event) {
    std::lock_guard lock(mutex_);
    schedule(now_ + delay, [this, event = std::move(event)] { emit(event); });
}

void LocalAdNetwork::failNextCall(const std::string& what) {
    std::lock_guard lock(mutex_);
    fault_ = what;
}

void LocalAdNetwork::checkFault() {
    std::string what;
    {
        std::lock_guard lock(mutex_);
        // Taking and clearing in one step makes an injected failure throw once.
        what.swap(fault_);
    }
    if (!what.empty()) throw std::runtime_error(name_ + ": " + what);
}

void LocalAdNetwork::schedule(double due, std::function<void()> run) {
    tasks_.push_back({due, nextOrder_++, std::move(run)});
    std::push_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return later(a, b); });
    // A task due in the future needs no wake-up here; the advance() that reaches it gives one.
    if (due <= now_) wake_.notify_one();
}

bool LocalAdNetwork::somethingDue() const {
    return !tasks_.empty() && tasks_.front().due <= now_;
}

void LocalAdNetwork::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || somethingDue(); });
        if (stop_) return;
        runNext(lock);
        idle_.notify_all();
    }
}

// Call with the lock held and a task due. The task is moved off the heap first, because it may
// schedule others while the mutex is free.
void LocalAdNetwork::runNext(std::unique_lock<std::mutex>& lock) {
    std::pop_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return later(a, b); });
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    running_ = true;
    lock.unlock();
    task.run();
    lock.lock();
    running_ = false;
}

}  // namespace platform
