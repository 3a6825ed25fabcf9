#pragma once
#include "content/ContentData.h"
#include "content/TowerTemplates.h"

namespace engine {
class AudioOutput;
class GameObject;
class World;
}  // namespace engine
namespace platform {
class LocalClock;
class PreferenceStore;
}  // namespace platform
class CBall;
class Config;
class GameUI;
class PlayerData;
class Scene;

// Assembles the game scene in the order start-up needs: the content first, then the profile,
// the sound player, the ball before the scene controller, the screens.
class GameScene {
public:
    struct Platform {
        platform::PreferenceStore* store = nullptr;
        const platform::LocalClock* clock = nullptr;
    };

    static GameScene build(engine::World& world, const ContentData& content, const Platform& platform);

    engine::GameObject* templates = nullptr;
    TowerTemplates tower;
    Config* config = nullptr;
    PlayerData* profile = nullptr;
    CBall* ball = nullptr;
    engine::GameObject* camera = nullptr;
    GameUI* gameUi = nullptr;
    Scene* scene = nullptr;
};
