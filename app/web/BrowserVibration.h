#pragma once
#include "engine/audio/Vibration.h"

// The phone's vibration through the browser (navigator.vibrate); nothing where the browser has
// none or refuses it (a desktop browser, a page not yet tapped).
class BrowserVibration final : public engine::Vibration {
public:
    void vibrate(int milliseconds) override;
};
