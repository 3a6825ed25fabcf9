/*
 * Holds a text widget's string and look; the constructor turns off raycastTarget, which Widget
 * leaves on by default.
 */
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class Text final : public Behaviour<Text, Widget> {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 40;  // UI units
    Align align = Align::Center;
    bool bold = false;

    Text() { raycastTarget = false; }
};

}  // namespace engine
