#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Triggers and states by name. The renderer plays what it knows; every trigger is recorded so
// tests can read it.
class Animator final : public Behaviour<Animator> {
public:
    void setTrigger(const std::string& trigger) {
        triggers.push_back(trigger);
        lastTriggerTime = pendingTime;
    }
    void play(const std::string& stateName) { state = stateName; }

    std::vector<std::string> triggers;
    std::string state;
    double pendingTime = 0;  // set by whoever plays animations, to time the last trigger
    double lastTriggerTime = -1;
    // Seconds into the state when the game keeps its time (a countdown that pauses with the
    // game); below 0 the renderer times the state from the object's appearance.
    float stateTime = -1;
};

}  // namespace engine
