#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SmallPool.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of the scene: name, active flag, parent and children, a transform, a render layer and
// its components. The world owns every object.
class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Transform transform;
    int layer = 0;

    World& world() const { return *world_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !removed_; }
    bool isRemoved() const { return removed_; }
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    using Children = std::vector<GameObject*, PoolAllocator<GameObject*>>;
    using Components = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const Children& children() const { return children_; }
    // Keeps the local position, angles and scale, as a template placed under a new parent.
    void setParent(GameObject* parent);
    // Finds a descendant by a path of names, "a/b/c".
    GameObject* find(const std::string& path) const;
    bool isDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final class: its own key is the whole test.
            for (const auto& c : components_)
                if (c->typeKey() == T::staticTypeKey()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* own = getComponent<T>()) return own;
        for (GameObject* child : children_)
            if (T* found = child->getComponentInChildren<T>()) return found;
        return nullptr;
    }
    const Components& components() const { return components_; }

    LifeToken lifeToken() const { return life_; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void detachFromParent();

    World* world_;
    GameObject* parent_ = nullptr;
    Children children_;
    Components components_;
    std::weak_ptr<const GameObject> life_;  // set by the world: expires when the world lets go
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
};

}  // namespace engine
