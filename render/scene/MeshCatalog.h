#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "render/mesh/Mesh.h"

namespace render {

// The mesh names the scene's renderers use, each made in code: the tower's pieces ("sector",
// "sector_dead", "guard", "item_power", "item_diamond", "target", "column"), the store's balls
// ("ball_sphere", "ball_cube", ...), the full-screen "background", the ball's "glow" billboard
// the flying diamonds' "gem" (also "coin") and the background's "airplane".
class MeshCatalog {
public:
    static const std::vector<std::string_view>& names();
    static bool has(std::string_view name);
    // Nothing for a name the catalogue does not know.
    static std::optional<Mesh> make(std::string_view name);
    // The tower's slot pieces, whose meshes end with their two end walls (see MeshFactory).
    static bool isSlotPiece(std::string_view name);
};

}  // namespace render
