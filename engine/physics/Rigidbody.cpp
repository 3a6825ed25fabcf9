/*
 * Finds the nearest ancestor body on waking and enrols with the world's physics until the body is
 * destroyed.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Rigidbody::awake() {
    for (GameObject* o = gameObject().parent(); o && !parentBody_; o = o->parent()) parentBody_ = o->getComponent<Rigidbody>();
    world().physics().add(this);
}
void Rigidbody::onDestroy() { world().physics().remove(this); }

}  // namespace engine
