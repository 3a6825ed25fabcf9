/*
 * Runs a timed coin effect: StartEffect turns the phase lengths into deadlines on one clock,
 * clones the burst and the coins, and spreads the coins' waiting points round a circle. update
 * then places each coin from that clock alone, so nothing moves before StartEffect has been
 * called, and passing the last deadline removes the object.
 */
#include "game/effects/EffectGold.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/ExactMath.h"

using engine::GameObject;
using engine::Vec3;

void EffectGold::StartEffect(int num, float disBomb, float burst, float hold, float flight, const Vec3& start,
                             const Vec3& targetPos) {
    started_ = true;
    aniTime = 0;
    // Lengths become running totals: a burst of 0.5, a hold of 0.25 and a flight of 1 give
    // deadlines of 0.5, 0.75 and 1.75.
    timeBomb = burst;
    timeStay = burst + hold;
    timeMove = burst + hold + flight;
    totalTime = timeMove;
    if (GameObject* burstTemplate = effectStart.get()) {
        GameObject* clone = world().instantiate(*burstTemplate, &gameObject());
        clone->transform.setLocalPosition(start);
        clone->transform.setLocalScale({1, 1, 1});
    }
    golds.emplace();
    if (num <= 0) return;
    golds->reserve(size_t(num));
    for (int i = 0; i < num; ++i) {
        Gold gold;
        if (GameObject* coin = effectGold.get()) {
            GameObject* clone = world().instantiate(*coin, &gameObject());
            clone->transform.setLocalPosition({0, 0, 0});
            clone->transform.setLocalScale({0, 0, 0});
            gold.obj = clone;
        }
        // Sine goes to x and cosine to y, so with num 4 the offsets run (0, disBomb), (disBomb,
        // 0), (0, -disBomb), (-disBomb, 0).
        float theta = float(i) * (2 * std::numbers::pi_v<float> / float(num));
        gold.posStart = start;
        gold.posTarget = targetPos;
        gold.posStay =
            start + Vec3{engine::exact::sin(theta) * disBomb, engine::exact::cos(theta) * disBomb, 0};
        golds->push_back(gold);
    }
}

void EffectGold::update() {
    if (!started_) return;
    aniTime += world().deltaTime();
    // Tested before the phases, so a flight of 0 ends here and never reaches the division by
    // timeMove - timeStay.
    if (aniTime >= timeMove) {
        world().destroy(&gameObject());
        return;
    }
    if (!golds || golds->empty()) return;
    for (Gold& gold : *golds) {
        GameObject* coin = gold.obj.get();
        if (!coin) continue;
        Vec3 position;
        float scale;
        if (aniTime < timeBomb) {
            float f = aniTime / timeBomb;
            position = Vec3::lerp(gold.posStart, gold.posStay, f);
            scale = f;
        } else if (aniTime < timeStay) {
            position = gold.posStay;
            scale = 1;
        } else {
            float f = (aniTime - timeStay) / (timeMove - timeStay);
            position = Vec3::lerp(gold.posStay, gold.posTarget, f);
            scale = 1 - f;
        }
        coin->transform.setLocalPosition(position);
        coin->transform.setLocalScale({scale, scale, scale});
    }
}

void EffectGold::remapReferences(const engine::CloneMap& map) {
    map.remap(effectStart);
    map.remap(effectGold);
    if (golds)
        for (Gold& g : *golds) map.remap(g.obj);
}
