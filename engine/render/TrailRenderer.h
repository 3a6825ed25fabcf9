#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// A ribbon behind a moving object; the renderer keeps the recent positions.
class TrailRenderer final : public Behaviour<TrailRenderer> {
public:
    Material material;
    float time = 0.35f;   // seconds a point of the trail lives
    float width = 0.25f;  // world units at the head
};

}  // namespace engine
