#include "platform/overlay/ScreenFlash.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace platform {

namespace {
// Beyond the reference screen on every side: the flash covers whatever the viewport shows.
constexpr float kFlashSize = 4000;
}  // namespace

void ScreenFlash::flash() {
    if (engine::GameObject* old = flash_.get()) world().destroy(old);
    // Made anew each time, so that it lies over every screen.
    engine::GameObject* flash = world().createObject("flash", &gameObject());
    auto* white = flash->addComponent<engine::Image>();
    white->width = white->height = kFlashSize;
    white->color = {1, 1, 1, kStartAlpha};
    flash_ = flash;
    left_ = kSeconds;
}

float ScreenFlash::alpha() const {
    engine::GameObject* flash = flash_.get();
    auto* white = flash ? flash->getComponent<engine::Image>() : nullptr;
    return white ? white->color.a : 0;
}

void ScreenFlash::update() {
    engine::GameObject* flash = flash_.get();
    if (!flash) return;
    left_ -= world().deltaTime();
    if (left_ <= 0) {
        world().destroy(flash);
        flash_.reset();
        return;
    }
    // Bright at once, then easing out: the eye reads it as a camera's flash.
    const float share = std::clamp(left_ / kSeconds, 0.0f, 1.0f);
    flash->getComponent<engine::Image>()->color.a = kStartAlpha * share * share;
}

}  // namespace platform
