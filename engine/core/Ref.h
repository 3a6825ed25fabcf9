#pragma once
#include <memory>

namespace engine {

class GameObject;
class Component;

// Liveness token of an object; components share their object's token.
using LifeToken = std::weak_ptr<const void>;
LifeToken lifeTokenOf(const GameObject* object);
LifeToken lifeTokenOf(const Component* component);

// A reference that can outlive its target: it reads null once the target's object is removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = lifeTokenOf(target);
    }

    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    LifeToken token_;
};

}  // namespace engine
