#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a named procedural mesh with its own material.
class MeshRenderer final : public Behaviour<MeshRenderer> {
public:
    std::string mesh;
    Material material;
    bool visible = true;
};

}  // namespace engine
