/*
 * An on/off widget that tells its handlers only about real changes, through setIsOn or flip.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class Toggle final : public Behaviour<Toggle, Widget> {
public:
    bool isOn = true;
    std::vector<std::function<void(bool)>> onValueChanged;

    void setIsOn(bool on) {
        if (on == isOn) return;
        isOn = on;
        // The walk uses a copy, so a handler may change the list.
        auto handlers = onValueChanged;
        for (auto& h : handlers) h(isOn);
    }
    void setIsOnWithoutNotify(bool on) { isOn = on; }
    void flip() { setIsOn(!isOn); }
};

}  // namespace engine
