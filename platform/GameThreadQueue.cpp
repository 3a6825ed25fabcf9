/*
 * Tasks gather in pending_ under the mutex and move to running_ in one swap, so they run unlocked
 * and may post again without deadlock.
 */
#include "platform/GameThreadQueue.h"

#include <exception>

#include "engine/util/Log.h"

namespace platform {

void GameThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

size_t GameThreadQueue::runPending() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running_.swap(pending_);
    }
    // A task must not call runPending itself: the swap would change running_ under this loop.
    for (auto& task : running_) {
        try {
            task();
        } catch (const std::exception& e) {
            engine::Log::line(what_ + " failed: " + e.what());
        } catch (...) {
            engine::Log::line(what_ + " failed: unknown failure");
        }
    }
    const size_t ran = running_.size();
    running_.clear();
    return ran;
}

}  // namespace platform
