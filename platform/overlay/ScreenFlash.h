#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace platform {

// A short white flash over the whole picture, as a camera gives: a screenshot was taken. It
// fades out on frame time and is gone; a new flash starts over.
class ScreenFlash final : public engine::Behaviour<ScreenFlash> {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kStartAlpha = 0.8f;

    void flash();
    // How opaque the flash is now; 0 once it is gone.
    float alpha() const;

    void update() override;
    unsigned callbacks() const override { return kUpdate; }

private:
    engine::Ref<engine::GameObject> flash_;
    float left_ = 0;
};

}  // namespace platform
