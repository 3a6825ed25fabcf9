#pragma once
#include "engine/core/Component.h"

// Removes its object `delay` seconds after it is first enabled; placed on content objects.
class DelayDestroy : public engine::Behaviour<DelayDestroy> {
public:
    float delay = 2;

    void start() override;
};
