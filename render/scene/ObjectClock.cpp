#include "render/scene/ObjectClock.h"

#include <iterator>

#include "engine/core/GameObject.h"

namespace render {

void ObjectClock::beginFrame(double now) {
    ++frame_;
    now_ = now;
    // Forget what was not drawn last frame: gone, or hidden (its next showing starts afresh).
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.lastFrame + 1 < frame_ || it->second.life.expired() ? entries_.erase(it) : std::next(it);
    }
}

float ObjectClock::age(const engine::GameObject& object) {
    auto [it, added] = entries_.try_emplace(&object);
    Entry& e = it->second;
    // An address can come back for a new object once the old one is freed: its token tells.
    bool stale = !added && (e.life.expired() || e.life.owner_before(object.lifeToken()) ||
                            object.lifeToken().owner_before(e.life));
    justAppeared_ = added || stale;
    if (justAppeared_) e = {object.lifeToken(), now_, frame_};
    e.lastFrame = frame_;
    return float(now_ - e.since);
}

}  // namespace render
