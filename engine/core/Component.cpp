/*
 * Forwards a component's calls to its object and world, whose types the header only declares.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
World& Component::world() const { return owner_->world(); }
// A component not yet attached has no owner and counts as inactive.
bool Component::isActive() const { return owner_ && owner_->activeInHierarchy(); }

Sequence& Component::startSequence() { return world().createSequence(*this); }
void Component::stopSequences() { world().stopSequences(this); }

}  // namespace engine
