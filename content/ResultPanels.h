#pragma once
namespace engine {
class World;
}
class GameUI;

// The screens that end a level: failed (with its continue) and passed (with its prize).
namespace resultpanels {

void buildFail(engine::World& world, GameUI* gameUi);
void buildPass(engine::World& world, GameUI* gameUi);

}  // namespace resultpanels
