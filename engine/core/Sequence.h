#pragma once
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Timed steps run on frame time between frames: "wait so long, then do this". Steps before the
// first wait run at the end of the frame that started the sequence; waits count from the next
// frame. The sequence stops when its owner's object is deactivated or removed: the step under way
// completes, the rest do not run.
class Sequence {
public:
    explicit Sequence(Component& owner);

    Sequence& wait(float seconds);
    // The length is drawn when the wait begins (a random pause each round of a loop).
    Sequence& wait(std::function<float()> seconds);
    Sequence& then(std::function<void()> action);
    // Marks where loop() goes back to; without a mark a loop restarts from the first step.
    Sequence& loopFromHere();
    Sequence& loop();

    void stop() { stopped_ = true; }
    bool done() const { return stopped_; }
    Component* owner() const { return owner_.get(); }

    // Called by the world once a frame.
    void advance(double frameTime, bool countTime);

private:
    using Length = std::function<float()>;
    struct Step {
        std::variant<Length, std::function<void()>> what;
    };

    bool ownerActive() const;

    Ref<Component> owner_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    size_t loopStart_ = 0;
    bool loops_ = false;
    bool waiting_ = false;
    double remaining_ = 0;
    bool stopped_ = false;
};

}  // namespace engine
