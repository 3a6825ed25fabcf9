#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine
class UIConfig;

// The settings on their panel: the sound and music switches, the drag sensitivity slider, close.
class ConfigPanel {
public:
    static constexpr float kSensitivityMax = 10;

    static UIConfig* build(engine::World& world, engine::GameObject& panel);
};
