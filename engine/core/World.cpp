/*
 * Holds a scene's objects and drives their components through awake, onEnable, start, the
 * per-frame calls and onDestroy. New or cloned components are tracked in flat lists of raw
 * pointers and woken, at once or when loading finishes; their start waits in a pending list until
 * their object is active. Each step runs physics, UI, starts, updates, late updates and timed
 * sequences in that order. Destroying an object only marks its tree; the memory goes when removals
 * are flushed, after the frame or straight away outside one.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"

namespace engine {

World::World() = default;

std::shared_ptr<GameObject> World::makeObject(const std::string& name) {
    auto object = std::allocate_shared<GameObject>(PoolAllocator<GameObject>(), *this, name);
    // The object's own weak token: it expires when objects_ drops its pointer, which is how a Ref
    // comes to read null.
    object->life_ = object;
    return object;
}

World::~World() {
    // Teardown calls nothing on the components; the physics lists simply go away with them.
    sequences_.clear();
    objects_.clear();
}

GameObject* World::createObject(const std::string& name, GameObject* parent) {
    objects_.push_back(makeObject(name));
    GameObject* object = objects_.back().get();
    if (parent) object->setParent(parent);
    return object;
}

// Copies the tree without calling awake or onEnable, recording each original and copy in map. The
// parent must lie outside source, or the copy would join the very child lists being walked.
GameObject* World::cloneTree(const GameObject& source, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& made) {
    objects_.push_back(makeObject(source.name));
    GameObject* copy = objects_.back().get();
    copy->layer = source.layer;
    copy->activeSelf_ = source.activeSelf_;
    copy->activeInHierarchy_ = false;  // set once the whole tree stands
    copy->transform.copyLocalFrom(source.transform);
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    }
    map.add(&source, copy);
    copy->components_.reserve(source.components_.size());
    copy->children_.reserve(source.children_.size());
    for (const auto& component : source.components_) {
        std::unique_ptr<Component> c = component->clone();
        c->owner_ = copy;
        map.add(component.get(), c.get());
        made.push_back(c.get());
        copy->components_.push_back(std::move(c));
    }
    for (GameObject* child : source.children_) cloneTree(*child, copy, map, made);
    return copy;
}

// The outermost clone reuses the member buffers. An awake or onEnable that instantiates again, at
// depth 1 or more, gets buffers of its own, since the outer call is still iterating cloneMade_.
GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    if (cloneDepth_ > 0) {
        CloneMap map;
        std::vector<Component*> made;
        return instantiateWith(original, parent, map, made);
    }
    cloneMap_.clear();
    cloneMade_.clear();
    return instantiateWith(original, parent, cloneMap_, cloneMade_);
}

GameObject* World::instantiateWith(const GameObject& original, GameObject* parent, CloneMap& map,
                                   std::vector<Component*>& made) {
    ++cloneDepth_;
    GameObject* root = cloneTree(original, parent, map, made);
    // Remapping needs the finished map, as a component may refer to an object cloned after it, and
    // must precede waking so that awake already sees the copies.
    for (Component* c : made) c->remapReferences(map);
    for (Component* c : made) track(c);
    root->transform.invalidate();
    root->refreshActive(parent ? parent->activeInHierarchy_ : true);
    if (!loading_) wake(made);
    --cloneDepth_;
    return root;
}

void World::destroy(GameObject* object) {
    if (!object || object->removed_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->removed_ = true;
        for (const auto& c : o->components_) stopSequences(c.get());
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    // Only the root is queued; flushRemovals walks down from it again.
    removals_.push_back(object);
    if (!inFrame_) flushRemovals();
}

void World::track(Component* component) {
    components_.push_back(component);
    unsigned calls = component->callbacks();
    if (calls & Component::kUpdate) updaters_.push_back(component);
    if (calls & Component::kLateUpdate) lateUpdaters_.push_back(component);
}

void World::componentAttached(Component* component) {
    track(component);
    if (!loading_) wake(std::vector<Component*>{component});
}

void World::wake(const std::vector<Component*>& components) {
    for (Component* c : components) {
        if (c->awoken_ || !c->owner_ || c->owner_->removed_) continue;
        c->awoken_ = true;
        c->awake();
    }
    // A second pass, so each awake in the batch has run before the first onEnable. The flag skips
    // components already notified through activeChanged during an awake.
    for (Component* c : components) {
        if (!c->awoken_ || !c->isActive() || c->enabledNotified_) continue;
        c->enabledNotified_ = true;
        c->onEnable();
    }
    for (Component* c : components) pendingStart_.push_back(c);
    startsDue_ = true;
}

void World::activeChanged(Component* component, bool active) {
    if (active) startsDue_ = true;
    // A component not yet awoken gets no call here; wake sends its onEnable later. Comparing with
    // the last notified state keeps onEnable and onDisable strictly alternating.
    if (!component->awoken_ || component->enabledNotified_ == active) return;
    component->enabledNotified_ = active;
    if (active) {
        component->onEnable();
    } else {
        stopSequences(component);
        component->onDisable();
    }
}

void World::finishLoading() {
    if (!loading_) return;
    // Cleared before waking, so that objects created inside an awake are woken at once.
    loading_ = false;
    // A copy: waking may create objects, which join components_.
    wake(std::vector<Component*>(components_));
    runPendingStarts();
}

void World::runPendingStarts() {
    // Most frames wake and activate nothing: the inactive components waiting for their start (the
    // hidden screens, the templates) need no look then.
    if (!startsDue_) return;
    // Cleared before the pass, so a start that activates a component already passed over sets it
    // again and the next frame looks once more.
    startsDue_ = false;
    // Starts may create objects, which join the list and start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->isActive()) continue;
        c->started_ = true;
        c->start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->started_ || c->owner_->removed_; });
}

Sequence& World::createSequence(Component& owner) {
    sequences_.push_back(std::make_unique<Sequence>(owner));
    // Runs parallel to sequences_: both must grow and shrink at the same index.
    sequenceFrames_.push_back(frame_);
    return *sequences_.back();
}

void World::stopSequences(const Component* owner) {
    // Only flags them; advanceSequences erases later, so a step can stop its own sequence while it
    // runs.
    for (auto& s : sequences_)
        if (s->owner() == owner || !s->owner()) s->stop();
}

void World::advanceSequences() {
    size_t count = sequences_.size();  // sequences started now begin next frame
    for (size_t i = 0; i < count; ++i) {
        if (sequences_[i]->done()) continue;
        // A sequence created in frame 7 is first advanced in frame 7 without counting time; from
        // frame 8 its waits count.
        sequences_[i]->advance(deltaTime_, sequenceFrames_[i] != frame_);
    }
    // Backwards, so an erase doesn't shift the entries still to be checked.
    for (size_t i = sequences_.size(); i-- > 0;) {
        if (!sequences_[i]->done()) continue;
        sequences_.erase(sequences_.begin() + long(i));
        sequenceFrames_.erase(sequenceFrames_.begin() + long(i));
    }
}

void World::flushRemovals() {
    if (removals_.empty()) return;
    std::vector<GameObject*> roots;
    roots.swap(removals_);
    for (GameObject* root : roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components_)
                if (c->awoken_) c->onDestroy();
            for (GameObject* child : o->children_) stack.push_back(child);
        }
        // If a child was destroyed before its parent in one frame, both are queued; detaching the
        // child first keeps the parent's walk from reaching it again.
        root->detachFromParent();
    }
    auto gone = [](Component* c) { return c->owner_->removed_; };
    std::erase_if(components_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, [](Component* c) { return c->owner_->removed_; });
    // Last, because the predicates above read each component's owner, which this frees.
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->removed_; });
}

void World::step(float frameTime) {
    if (loading_) finishLoading();
    inFrame_ = true;
    ++frame_;
    deltaTime_ = frameTime;
    time_ += frameTime;

    physics_.step(*this, frameTime);
    ui_.process(*this);
    // After physics and UI, so what their handlers create can start and update in this same frame.
    runPendingStarts();
    // Indexed: components made during the pass join the lists and start next frame.
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->isActive()) c->update();
    }
    count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->isActive()) c->lateUpdate();
    }
    advanceSequences();
    inFrame_ = false;
    flushRemovals();
    pointer_.endFrame();
}

void World::advance(double seconds, const std::function<bool(float)>& beforeStep) {
    if (seconds <= 0) return;
    seconds = std::min(seconds, kLongestFrame);
    // Splits the time into equal steps no longer than kFixedStep: 2.5 fixed steps become 3 steps
    // of about 0.83 each. The small subtraction keeps a ratio of 2.0000000001 at 2 steps instead
    // of 3. Time beyond kLongestFrame is dropped. When beforeStep returns false, only that step is
    // skipped and the loop goes on.
    int steps = std::max(1, int(std::ceil(seconds / kFixedStep - 1e-9)));
    float each = float(seconds / steps);
    for (int i = 0; i < steps; ++i)
        if (!beforeStep || beforeStep(each)) step(each);
}

// Returns the earliest created match, active or not.
GameObject* World::findRoot(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->parent() && o->name == name && !o->removed_) return o.get();
    return nullptr;
}

}  // namespace engine
