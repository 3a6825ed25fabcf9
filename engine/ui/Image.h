#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture: a named generated sprite, or a plain rounded panel when the name is empty.
class Image final : public Behaviour<Image, Widget> {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    float cornerRadius = 16;  // UI units, for plain panels
    float fillAmount = 1;     // horizontal fill from the left, for bars

    Image() { raycastTarget = false; }
};

}  // namespace engine
