#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Mat4.h"

namespace render {

// Which end walls of the tower's slot pieces stand inside a neighbour where nothing shows them.
// Pieces side by side on a floor hide each other's end walls, yet each costs a software
// rasterizer a long quad of shading that fails the depth test; only a gap, or a piece turned or
// flying apart, shows one.
class SlotNeighbours {
public:
    struct HiddenWalls {
        bool start = false;  // the wall at the slot's bearing 0
        bool end = false;    // the wall at its far edge
    };

    // One entry for each piece's model matrix, in the same order; good until the next call.
    const std::vector<HiddenWalls>& find(const std::vector<engine::Mat4>& models);

    // Far enough apart for world positions that carry float error, well inside the overlap by
    // which the pieces are widened to close their seams (MeshCatalog).
    static constexpr float kTolerance = 1e-3f;

private:
    struct Edges {
        std::array<engine::Vec3, 2> start, end;
    };
    // Kept from frame to frame, so a frame allocates nothing.
    std::vector<Edges> edges_;
    std::vector<std::size_t> order_, after_, before_;
    static constexpr std::size_t kNone = ~std::size_t(0);
    std::vector<HiddenWalls> hidden_;
};

}  // namespace render
