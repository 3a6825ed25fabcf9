#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

// Clicked by a press and a release both inside it.
class Button final : public Behaviour<Button, Widget> {
public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    bool pressed = false;  // held down right now, for the look

    void click() {
        if (!interactable) return;
        auto handlers = onClick;  // a handler may change the list
        for (auto& h : handlers) h();
    }
};

}  // namespace engine
