#pragma once
#include "content/ContentData.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class Config;

// Makes the Config object from the content file, with the ball shapes and effects of the store
// as templates under the given root. Config is the first object of the scene.
class ConfigContent {
public:
    static Config* build(engine::World& world, engine::GameObject& templatesRoot, const ContentData& content);
};
