#pragma once

namespace engine {
class Camera;
class World;
}  // namespace engine
class GameUI;

// The store, the purchase dialog and the unlock tip, laid out in the panels the screen manager
// already holds.
namespace storepanels {

void build(engine::World& world, GameUI& gameUi, engine::Camera* uiCamera);

}  // namespace storepanels
