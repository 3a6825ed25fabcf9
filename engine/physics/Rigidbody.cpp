#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"

namespace engine {

void Rigidbody::awake() { world().physics().add(this); }
void Rigidbody::onDestroy() { world().physics().remove(this); }

}  // namespace engine
