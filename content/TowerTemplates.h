#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The template objects of the tower, built under an inactive root so they never run themselves.
struct TowerTemplates {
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
