#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace render {

// How long each object has been on screen, for what plays from its appearance (particle
// bursts, the countdown). A showing starts when an object is first drawn, or drawn again after
// a frame without it (deactivated, then shown again).
class ObjectClock {
public:
    // Call once per drawn frame, before the objects of that frame.
    void beginFrame(double now);
    // Seconds since the object's current showing began; 0 on its first frame.
    float age(const engine::GameObject& object);
    // True when the last age() call started a new showing.
    bool justAppeared() const { return justAppeared_; }

private:
    struct Entry {
        engine::LifeToken life;
        double since = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const engine::GameObject*, Entry> entries_;
    std::uint64_t frame_ = 0;
    double now_ = 0;
    bool justAppeared_ = false;
};

}  // namespace render
