#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SmallPool.h"

namespace engine {

class GameObject;
class Transform;
class World;
class CloneMap;
class Sequence;
struct Collision;

// Base of every behaviour on an object. Lifecycle, in the order the world calls it:
// awake (at creation), onEnable (each time it becomes active), start (once, before its first
// update); then each frame onCollisionEnter (the contacts, first), update, lateUpdate, and after
// them the timed sequences; onDisable (each time it stops being active), onDestroy (when its
// object is removed, at the end of the frame). Only components of active objects get per-frame
// calls.
class Component : public PoolAllocated {
public:
    Component() = default;
    // A copy (cloning) carries the fields of the derived class, never the engine's bookkeeping.
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    bool isActive() const;  // its object is active in the hierarchy and not removed

    virtual void awake() {}
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onDestroy() {}

    // Cloning: a copy of the derived component, then its references into the copied tree remapped.
    virtual std::unique_ptr<Component> clone() const = 0;

    // Which per-frame calls the component has, so the world visits only those that do work.
    enum Callbacks : unsigned { kUpdate = 1, kLateUpdate = 2 };
    virtual unsigned callbacks() const { return kUpdate | kLateUpdate; }
    // Identifies the concrete class, for finding final component classes without dynamic_cast.
    virtual const void* typeKey() const = 0;
    virtual void remapReferences(const CloneMap&) {}

    // A timed sequence owned by this component; it stops when the object is deactivated or removed.
    Sequence& startSequence();
    void stopSequences();

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
};

// Gives a component its clone() by copy construction, and tells the world which per-frame calls
// it overrides.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    static const void* staticTypeKey() {
        static const char key = 0;
        return &key;
    }
    const void* typeKey() const override { return staticTypeKey(); }
    unsigned callbacks() const override {
        constexpr bool updates = !std::is_same_v<decltype(&Derived::update), void (Component::*)()>;
        constexpr bool lateUpdates = !std::is_same_v<decltype(&Derived::lateUpdate), void (Component::*)()>;
        return (updates ? Component::kUpdate : 0u) | (lateUpdates ? Component::kLateUpdate : 0u);
    }
};

// The component as a T, or null. For a final T a compare of keys: a dynamic_cast compares type
// names as strings, which adds up in the walks over every object each frame.
template <class T>
const T* componentAs(const Component* c) {
    if constexpr (std::is_final_v<T>)
        return c && c->typeKey() == T::staticTypeKey() ? static_cast<const T*>(c) : nullptr;
    else
        return dynamic_cast<const T*>(c);
}
template <class T>
T* componentAs(Component* c) {
    return const_cast<T*>(componentAs<T>(static_cast<const Component*>(c)));
}

}  // namespace engine
