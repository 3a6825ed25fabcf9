/*
 * Keeps two text labels equal to the profile's counts by rewriting them on every update, so code
 * that changes a count need not tell the panel.
 */
#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The diamond and continue-token counters, on whichever panel holds them.
class UIAlwaysShow : public engine::Behaviour<UIAlwaysShow> {
public:
    engine::Ref<engine::Text> cure;
    engine::Ref<engine::Text> textDiamond;

    void start() override { refresh(); }
    void update() override { refresh(); }
    void remapReferences(const engine::CloneMap& map) override {
        map.remap(cure);
        map.remap(textDiamond);
    }

private:
    void refresh();
};
