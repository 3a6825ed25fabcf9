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
    // Light text is drawn in a dark rim so it reads over any background; off for a label that
    // stands on a solid plate of its own (the test ads' strips).
    bool outlined = true;

    Text() { raycastTarget = false; }
};

}  // namespace engine
