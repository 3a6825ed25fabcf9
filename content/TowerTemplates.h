#pragma once
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The template objects of the tower, built under an inactive root so they never run themselves.
struct TowerTemplates {
    // Every game turns the floors' hues at random, so danger cannot be a hue: deadly pieces are a
    // near-black that any turn leaves near-black, and the safe pieces and the column stay bright
    // whatever the turn.
    static constexpr engine::Color kSafeColor = engine::Color::from8bit(84, 160, 240);
    static constexpr engine::Color kDeadlyColor = engine::Color::from8bit(26, 24, 30);
    static constexpr engine::Color kColumnColor = engine::Color::from8bit(244, 233, 216);
    // Items and the target keep their own colours: no hue shift.
    static constexpr engine::Color kPowerColor = engine::Color::from8bit(255, 214, 10);
    static constexpr engine::Color kDiamondColor = engine::Color::from8bit(80, 230, 255);
    static constexpr engine::Color kTargetColor = engine::Color::from8bit(255, 190, 11);

    engine::GameObject* piece = nullptr;
    engine::GameObject* deadPiece = nullptr;
    engine::GameObject* guard = nullptr;
    engine::GameObject* power = nullptr;
    engine::GameObject* diamond = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* floor = nullptr;
    engine::GameObject* tower = nullptr;

    static TowerTemplates build(engine::World& world, engine::GameObject& templatesRoot);
};
