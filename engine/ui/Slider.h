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
        v = settled(v);
        if (v == value) return;
        value = v;
        auto handlers = onValueChanged;
        for (auto& h : handlers) h(value);
    }
    // Without telling the handlers (a screen showing the stored value).
    void setValueWithoutNotify(float v) { value = std::clamp(wholeNumbers ? std::round(v) : v, minValue, maxValue); }
    void dragTo(float uiX) { setValue(valueAt(uiX)); }
    // The value a drag to uiX gives: the pointer's place across the width, clamped and rounded
    // as the slider keeps it.
    float valueAt(float uiX) const {
        float left = centerX() - width * 0.5f;
        float t = width > 0 ? (uiX - left) / width : 0;
        return settled(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
    }
    // Where across the slider a drag gives v, the start of its track for the least value.
    float pointerXFor(float v) const {
        float span = maxValue - minValue;
        float t = span > 0 ? (v - minValue) / span : 0;
        return centerX() - width * 0.5f + t * width;
    }

private:
    float settled(float v) const {
        v = std::clamp(v, minValue, maxValue);
        return wholeNumbers ? std::round(v) : v;
    }
};

}  // namespace engine
