#pragma once

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine
class UIDaySign;

// The sign-in calendar on its panel: days 1 to 6 in two rows of three, day 7 wide below them.
class DaySignPanel {
public:
    static UIDaySign* build(engine::World& world, engine::GameObject& panel, engine::Camera* uiCamera);
};
