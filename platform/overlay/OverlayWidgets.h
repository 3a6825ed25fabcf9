#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine

// The few widgets the platform layers' own overlays (the test ad, the leaderboard) are made of,
// placed on the 720 x 1280 reference.
namespace platform::overlay {

engine::Image* addImage(engine::World& world, engine::GameObject* parent, const std::string& name, float x, float y,
                        float width, float height, engine::Color color, float corner);
engine::Text* addText(engine::World& world, engine::GameObject* parent, const std::string& name,
                      const std::string& content, float x, float y, float width, float size, engine::Color color,
                      engine::Text::Align align = engine::Text::Align::Center);
// A rounded button the size of its picture, named for scripts and tests by field and handler.
engine::Button* addButton(engine::World& world, engine::GameObject* parent, const std::string& name, float x, float y,
                          float width, float height, engine::Color color, const std::string& field,
                          const std::string& handler);

}  // namespace platform::overlay
