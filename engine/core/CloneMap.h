#pragma once
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Original → copy, for every object and component of a cloned tree. References to anything
// outside the tree map to themselves.
class CloneMap {
public:
    CloneMap() {
        objects_.reserve(8);
        components_.reserve(16);
    }
    void clear() {
        objects_.clear();
        components_.clear();
    }
    void add(const GameObject* original, GameObject* copy) { objects_.emplace_back(original, copy); }
    void add(const Component* original, Component* copy) { components_.emplace_back(original, copy); }

    template <class T>
    T* mapped(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            for (const auto& [from, to] : objects_)
                if (from == original) return to;
            return original;
        } else {
            const Component* key = static_cast<const Component*>(original);
            for (const auto& [from, to] : components_)
                if (from == key) return static_cast<T*>(to);
            return original;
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
    // Cloned trees are a handful of objects: a flat list beats hashing.
    std::vector<std::pair<const GameObject*, GameObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace engine
