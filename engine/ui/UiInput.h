#pragma once
#include "engine/ui/Widget.h"

namespace engine {

class World;

// Routes the pointer to the widgets before the frame's updates: a press on a button, slider or
// toggle belongs to the interface (the game then does not see it as a drag); a press anywhere
// else is the game's. While a modal object is set and active (the screen on top), it takes every
// press: only its own widgets can be hit, and nothing below it sees the press.
class UiInput {
public:
    Ref<GameObject> modal;

    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    void process(World& world);
    // Pixels (y up) to UI units, through the letterboxed 9:16 view of the window.
    static void toUi(const World& world, float px, float py, float& uiX, float& uiY);
    // UI units to pixels (y up): where a widget shows on the screen.
    static void toPixels(const World& world, float uiX, float uiY, float& px, float& py);
    // Half the screen's height in UI units: half the reference's on a 9:16 screen, more on a
    // taller one, where the reference stands centred.
    static float visibleHalfHeight(const World& world);

private:
    Widget* pick(World& world, float uiX, float uiY, const GameObject* within) const;
    Ref<Widget> pressed_;
};

}  // namespace engine
