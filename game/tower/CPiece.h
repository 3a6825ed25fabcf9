#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

// Anything the ball can touch: a sector piece, a guard, an item or the target.
class CPiece final : public engine::Behaviour<CPiece> {
public:
    enum PType { NONE = 0, SAFE = 1, DEAD = 2, TARGET = 3, POWER = 4, DIAMOND = 5 };

    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool destroyed = false;
    int level = 0;
    PType pType = SAFE;

    void setHue(int hue);
    PType getType() const { return pType; }
    int getLevel() const { return level; }
    // Breaks the piece: it falls, turns into a trigger 0.2 s later and goes 1.2 s after the
    // break; an immediate break removes it at once (a collected diamond).
    void destroy(bool immediate);

    void remapReferences(const engine::CloneMap& map) override;
};
