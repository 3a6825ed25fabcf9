#pragma once
#include "engine/core/Ref.h"
#include "game/flow/Scene.h"

// A listener to the ends of levels for as long as this lives (or the scene does).
class LevelEndSubscription {
public:
    LevelEndSubscription() = default;
    LevelEndSubscription(Scene& scene, Scene::LevelEndListener listener);
    ~LevelEndSubscription();
    LevelEndSubscription(LevelEndSubscription&& other) noexcept;
    LevelEndSubscription& operator=(LevelEndSubscription&& other) noexcept;
    LevelEndSubscription(const LevelEndSubscription&) = delete;
    LevelEndSubscription& operator=(const LevelEndSubscription&) = delete;

private:
    void cancel();

    engine::Ref<Scene> scene_;
    int key_ = -1;
};
