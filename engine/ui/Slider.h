#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

// A horizontal slider; dragging sets the value from the pointer's x across its width.
class Slider final : public Behaviour<Slider, Widget> {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    std::vector<std::function<void(float)>> onValueChanged;

    void setValue(float v) {
        v = std::clamp(v, minValue, maxValue);
        if (wholeNumbers) v = std::round(v);
        if (v == value) return;
        value = v;
        auto handlers = onValueChanged;
        for (auto& h : handlers) h(value);
    }
    // Without telling the handlers (a screen showing the stored value).
    void setValueWithoutNotify(float v) { value = std::clamp(wholeNumbers ? std::round(v) : v, minValue, maxValue); }
    void dragTo(float uiX) {
        float left = centerX() - width * 0.5f;
        float t = width > 0 ? (uiX - left) / width : 0;
        setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
    }
};

}  // namespace engine
