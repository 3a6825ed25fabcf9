#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "render/mesh/Mesh.h"
#include "render/scene/SceneLight.h"

namespace render {

// The lit meshes of one frame in world space, one vertex and index stream for a single draw:
// a software rasterizer pays its set-up per draw, and a frame has dozens of small meshes.
// Meshes keep the order they are added in, so nearest-first still fails hidden pixels early.
class LitBatch {
public:
    struct Vertex {
        engine::Vec3 position;  // world space
        engine::Vec3 normal;    // world space, unit length
        engine::Color color;
        float specular, shininess, rim;
    };

    void clear();
    void add(const Mesh& mesh, const engine::Mat4& model, const engine::Color& color, const Surface& surface);
    // Drops `count` of the indices of the mesh added last, from its index `first` on (faces that
    // something else is known to hide).
    void leaveOut(std::size_t first, std::size_t count);
    bool empty() const { return indices_.empty(); }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::size_t lastFirstIndex_ = 0;  // where the indices of the mesh added last begin
};

}  // namespace render
