#pragma once
#include <optional>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

// Flying diamonds: a burst of coins out of a point, a short hold, then a flight to a target
// while they shrink away; the effect removes itself at the end.
class EffectGold : public engine::Behaviour<EffectGold> {
public:
    struct Gold {
        engine::Ref<engine::GameObject> obj;
        engine::Vec3 posStart;
        engine::Vec3 posStay;
        engine::Vec3 posTarget;
    };

    engine::Ref<engine::GameObject> effectStart;
    engine::Ref<engine::GameObject> effectGold;
    std::optional<std::vector<Gold>> golds;  // absent until the effect starts
    float timeBomb = 0;
    float timeStay = 0;
    float timeMove = 0;
    engine::Vec3 target;
    float aniTime = 0;
    float totalTime = 5;

    void StartEffect(int num, float disBomb, float burst, float hold, float flight, const engine::Vec3& start,
                     const engine::Vec3& targetPos);
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool started_ = false;
};
