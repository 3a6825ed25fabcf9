/*
 * Keeps the object tree and its cached active state in step. Activating or reparenting an object
 * recomputes its state from its parent's and passes any change down the subtree, telling the world
 * about each component on the way.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

LifeToken lifeTokenOf(const GameObject* object) { return object->lifeToken(); }
LifeToken lifeTokenOf(const Component* component) { return component->gameObject().lifeToken(); }

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), transform(*this), world_(&world) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on this object only through its combined state, so if that is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& component : components_) world_->activeChanged(component.get(), now && !removed_);
    for (GameObject* child : children_) child->refreshActive(now);
}

void GameObject::setParent(GameObject* newParent) {
    // Refuses a parent from the object's own subtree, which would close a cycle and make the
    // recursive walks endless.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
    detachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    transform.invalidate();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

GameObject* GameObject::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name != head) continue;
        if (slash == std::string::npos) return child;
        // Siblings may share a name: for "a/b", if the first "a" has no "b", the search goes on to
        // the next "a".
        if (GameObject* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before the world is told, since the component reaches its object and world
    // through it.
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    world_->componentAttached(raw);
}

}  // namespace engine
