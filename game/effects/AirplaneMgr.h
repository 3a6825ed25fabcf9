#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Sends a background airplane across every 10 to 15 seconds, the first one at once.
class AirplaneMgr : public engine::Behaviour<AirplaneMgr> {
public:
    engine::Ref<engine::GameObject> airplaneTemplate;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override { map.remap(airplaneTemplate); }

private:
    void launch();
};
