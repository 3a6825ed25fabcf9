#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace platform {
class LastGameCopy;
}
class UIConfig;

// The settings on their panel: the sound and music switches, the drag sensitivity slider, close;
// and "COPY LAST GAME" above close where the platform makes such copies (lastGameCopy not null).
class ConfigPanel {
public:
    static constexpr float kSensitivityMax = 10;

    static UIConfig* build(engine::World& world, engine::GameObject& panel, platform::LastGameCopy* lastGameCopy);
};
