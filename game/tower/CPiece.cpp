/*
 * Tints a piece and breaks it, either at once or as a short physical fall.
 */
#include "game/tower/CPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

void CPiece::setHue(int hue) {
    if (engine::MeshRenderer* r = meshRenderer.get()) r->material.setInt("_Hue", hue);
}

// Only the first call has an effect. The type becomes NONE first, so the ball no longer reacts to
// the piece while it falls.
void CPiece::destroy(bool immediate) {
    if (destroyed) return;
    pType = NONE;
    destroyed = true;
    if (engine::Rigidbody* body = rigidbody.get()) {
        // Hands the piece over to physics, starting from rest.
        body->isKinematic = false;
        body->useGravity = true;
        body->velocity = {};
    }
    if (immediate) {
        world().destroy(&gameObject());
        return;
    }
    startSequence()
        .wait(0.2f)
        .then([this] {
            // As a trigger the falling piece no longer blocks other bodies.
            if (engine::Collider* c = collider.get()) c->isTrigger = true;
        })
        .wait(1.0f)
        .then([this] { world().destroy(&gameObject()); });
}

void CPiece::remapReferences(const engine::CloneMap& map) {
    map.remap(rigidbody);
    map.remap(collider);
    map.remap(meshRenderer);
}
