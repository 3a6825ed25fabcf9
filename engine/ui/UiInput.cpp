#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

void UiInput::toUi(const World& world, float px, float py, float& uiX, float& uiY) {
    float w = float(world.screenWidth), h = float(world.screenHeight);
    // The smaller ratio fits the whole reference screen into the window: 1920 x 1280 gives
    // min(2.67, 1) = 1, with spare width at both sides.
    float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    uiX = (px - w * 0.5f) / scale;
    uiY = (py - h * 0.5f) / scale;
}

void UiInput::toPixels(const World& world, float uiX, float uiY, float& px, float& py) {
    float w = float(world.screenWidth), h = float(world.screenHeight);
    float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    px = uiX * scale + w * 0.5f;
    py = uiY * scale + h * 0.5f;
}

float UiInput::visibleHalfHeight(const World& world) {
    float w = float(world.screenWidth), h = float(world.screenHeight);
    float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    return scale > 0 ? h * 0.5f / scale : kReferenceHeight * 0.5f;
}

namespace {
bool interactive(const Component* c) {
    return dynamic_cast<const Button*>(c) || dynamic_cast<const Slider*>(c) || dynamic_cast<const Toggle*>(c);
}
bool isUnder(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}
}  // namespace

Widget* UiInput::pick(World& world, float uiX, float uiY, const GameObject* within) const {
    // The last drawn (created) widget is on top.
    Widget* hit = nullptr;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (w && w->enabled && w->raycastTarget && interactive(w) && w->contains(uiX, uiY) &&
                (!within || isUnder(object.get(), within)))
                hit = w;
        }
    }
    return hit;
}

void UiInput::process(World& world) {
    PointerState& p = world.pointer();
    float x, y;
    toUi(world, p.x, p.y, x, y);
    if (p.pressedThisFrame) {
        const GameObject* top = modal && modal->activeInHierarchy() ? modal.get() : nullptr;
        Widget* hit = pick(world, x, y, top);
        pressed_ = hit;
        // An active modal captures a press that hits no widget too, so the game does not take it
        // as its own.
        p.capturedByUi = hit != nullptr || top != nullptr;
        if (auto* b = dynamic_cast<Button*>(hit)) b->pressed = true;
        if (auto* s = dynamic_cast<Slider*>(hit)) s->dragTo(x);
    }
    Widget* held = pressed_.get();
    // A widget that went inactive during the press gets no more drags and no click.
    if (held && !held->isActive()) held = nullptr;
    if (auto* s = dynamic_cast<Slider*>(held); s && p.held) s->dragTo(x);
    if (p.releasedThisFrame) {
        if (held && held->contains(x, y)) {
            if (auto* b = dynamic_cast<Button*>(held)) b->click();
            if (auto* t = dynamic_cast<Toggle*>(held)) t->flip();
        }
        // Taken from pressed_ and not from held, which is null for a widget gone inactive: its
        // pressed look must end as well.
        if (auto* b = dynamic_cast<Button*>(pressed_.get())) b->pressed = false;
        pressed_.reset();
    }
}

}  // namespace engine
