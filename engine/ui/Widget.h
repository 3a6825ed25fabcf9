#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A user-interface element: a rectangle of width x height UI units centred on its object's
// position. UI units come from a 720 x 1280 reference screen centred on (0, 0), y up.
class Widget : public Component {
public:
    float width = 100;
    float height = 40;
    bool raycastTarget = true;  // takes pointer presses
    // A disabled widget draws nothing and takes no presses; its object and children go on (a
    // picture that gives way to what is parented under it).
    bool enabled = true;
    // The screen field this widget stands for ("UIFail.txtProgress"), and which cell of a list
    // it belongs to (-1: none); scripts and tests find widgets by these.
    std::string bindName;
    int bindIndex = -1;
    // The screen handler a press on it calls ("UIMain.OnBtnPlay", "UIConfig.OnBtnMusicOn"), for
    // scripts; empty for a widget that calls none.
    std::string handler;

    // The rectangle in canvas units: centre from the object's world position.
    float centerX() const;
    float centerY() const;
    bool contains(float uiX, float uiY) const;
};

}  // namespace engine
