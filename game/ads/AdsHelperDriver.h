#pragma once
#include "engine/core/Component.h"

// Drives the mediation: its timer every frame, and a poll of every adapter at once and then
// once a minute, so that adapters without a video get to request one.
class AdsHelperDriver : public engine::Behaviour<AdsHelperDriver> {
public:
    static constexpr float kPollSeconds = 60;

    void start() override;
    void update() override;
    void checkVideoLoaded();
};
