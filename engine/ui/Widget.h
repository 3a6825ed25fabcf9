#pragma once
#include "engine/core/Component.h"

namespace engine {

// A user-interface element: a rectangle of width x height UI units centred on its object's
// position. UI units come from a 720 x 1280 reference screen centred on (0, 0), y up.
class Widget : public Component {
public:
    float width = 100;
    float height = 40;
    bool raycastTarget = true;  // takes pointer presses

    // The rectangle in canvas units: centre from the object's world position.
    float centerX() const;
    float centerY() const;
    bool contains(float uiX, float uiY) const;
};

}  // namespace engine
