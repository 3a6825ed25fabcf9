/*
 * Keeps one listener registered on a scene and removes it on destruction or reassignment. A move
 * hands over scene and key together, so two objects do not remove the same listener.
 */
#include "session/LevelEndSubscription.h"

#include <utility>

LevelEndSubscription::LevelEndSubscription(Scene& scene, Scene::LevelEndListener listener)
    : scene_(&scene), key_(scene.addLevelEndListener(std::move(listener))) {}

LevelEndSubscription::~LevelEndSubscription() { cancel(); }

LevelEndSubscription::LevelEndSubscription(LevelEndSubscription&& other) noexcept
    : scene_(std::exchange(other.scene_, nullptr)), key_(std::exchange(other.key_, -1)) {}

LevelEndSubscription& LevelEndSubscription::operator=(LevelEndSubscription&& other) noexcept {
    if (this != &other) {
        // Goes first, because the key needed for the removal is overwritten below.
        cancel();
        scene_ = std::exchange(other.scene_, nullptr);
        key_ = std::exchange(other.key_, -1);
    }
    return *this;
}

void LevelEndSubscription::cancel() {
    if (Scene* scene = scene_.get()) scene->removeLevelEndListener(key_);
    scene_.reset();
}
