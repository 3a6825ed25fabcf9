/*
 * Declares a text that its creator sets up once through init and that afterwards moves and removes
 * itself.
 */
#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"

// A floating "+points" text that rises for a second and goes.
class ScoreAni : public engine::Behaviour<ScoreAni> {
public:
    // In local units per second.
    float moveSpeed = 150;
    // Null until init sets it; the per-frame movement uses transform() instead.
    engine::Transform* rectTransform = nullptr;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> show;

    void init(int score, const engine::Color& col, const engine::Vec3& startPos);
    void onEnable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // Set at the first enable and never cleared, so one object has one timer.
    bool timerStarted_ = false;
};
