/*
 * Builder calls append waits and actions to one list of steps, and advance walks that list with
 * the frame's time as its budget. A wait uses up budget until it runs short; an action costs none.
 * The cursor, the wait under way and its remaining time persist between calls, so the next frame
 * resumes in the middle of a wait.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of float steps; a wait this close to its end is over.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Sequence::Sequence(Component& owner) : owner_(&owner) {}

Sequence& Sequence::wait(float seconds) {
    return wait([seconds] { return seconds; });
}

Sequence& Sequence::wait(std::function<float()> seconds) {
    steps_.push_back({Length(std::move(seconds))});
    return *this;
}

Sequence& Sequence::then(std::function<void()> action) {
    steps_.push_back({std::move(action)});
    return *this;
}

Sequence& Sequence::loopFromHere() {
    loopStart_ = steps_.size();
    return *this;
}

Sequence& Sequence::loop() {
    loops_ = true;
    return *this;
}

bool Sequence::ownerActive() const {
    Component* owner = owner_.get();
    return owner && owner->isActive();
}

void Sequence::advance(double frameTime, bool countTime) {
    double budget = countTime ? frameTime : 0.0;
    bool waitedSinceRestart = false;
    while (!stopped_) {
        if (next_ >= steps_.size()) {
            if (!loops_ || loopStart_ >= steps_.size()) {
                stopped_ = true;
                return;
            }
            next_ = loopStart_;
            // A round of zero-length waits goes on next frame instead of spinning here.
            if (!waitedSinceRestart) return;
            waitedSinceRestart = false;
        }
        Step& step = steps_[next_];
        if (auto* length = std::get_if<Length>(&step.what)) {
            if (!waiting_) {
                waiting_ = true;
                remaining_ = (*length)();
            }
            if (budget + kTimeEpsilon < remaining_) {
                remaining_ -= budget;
                return;
            }
            // Time left over from one wait carries into the next, so steps do not slip to frame
            // boundaries: a frame of 0.05 that ends a wait of 0.03 leaves 0.02 for what follows.
            budget = std::max(0.0, budget - remaining_);
            waiting_ = false;
            if (remaining_ > 0) waitedSinceRestart = true;
            ++next_;
        } else {
            // Checked before each action, since an earlier one may have deactivated or removed the
            // owner.
            if (!ownerActive()) {
                stopped_ = true;
                return;
            }
            std::get<std::function<void()>>(step.what)();
            ++next_;
        }
    }
}

}  // namespace engine
