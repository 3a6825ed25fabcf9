#pragma once
#include <type_traits>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Original → copy, for every object and component of a cloned tree. References to anything
// outside the tree map to themselves.
class CloneMap {
public:
    void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

    template <class T>
    T* mapped(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            auto it = objects_.find(original);
            return it == objects_.end() ? original : it->second;
        } else {
            auto it = components_.find(static_cast<const Component*>(original));
            return it == components_.end() ? original : static_cast<T*>(it->second);
        }
    }
    template <class T>
    void remap(Ref<T>& ref) const {
        ref = Ref<T>(mapped(ref.get()));
    }
    template <class T>
    void remap(T*& pointer) const {
        pointer = mapped(pointer);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
