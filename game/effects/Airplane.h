#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"

// A background airplane: climbs 0.6 while crossing 1.2 from left to right at a random height,
// then removes itself.
class Airplane : public engine::Behaviour<Airplane> {
public:
    engine::Ref<engine::Camera> sceneCamera;  // not consulted
    engine::Ref<engine::GameObject> objTrail;
    engine::Vec3 startPos;   // local to the parent
    engine::Vec3 targetPos;  // local to the parent
    float totalTime = 10;
    float curTime = 0;

    void awake() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override {
        map.remap(sceneCamera);
        map.remap(objTrail);
    }
};
