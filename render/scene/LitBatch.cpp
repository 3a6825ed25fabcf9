/*
 * Appends each mesh, moved to world space, to shared vertex and index vectors, copying the colour
 * and surface values into every vertex. The start of the latest mesh's indices is remembered, so
 * leaveOut() has to be called before the next add().
 */
#include "render/scene/LitBatch.h"

#include <algorithm>
#include <cstddef>

namespace render {

void LitBatch::clear() {
    vertices_.clear();
    indices_.clear();
    lastFirstIndex_ = 0;
}

void LitBatch::leaveOut(std::size_t first, std::size_t count) {
    // Both ends are clamped, so a range past the end is cut short. The start stays put after
    // erasing: a second call for the same mesh counts in the shortened list.
    const std::size_t from = std::min(lastFirstIndex_ + first, indices_.size());
    const std::size_t to = std::min(from + count, indices_.size());
    indices_.erase(indices_.begin() + std::ptrdiff_t(from), indices_.begin() + std::ptrdiff_t(to));
}

void LitBatch::add(const Mesh& mesh, const engine::Mat4& model, const engine::Color& color, const Surface& surface) {
    // Normals go through the inverse transpose, so scaled pieces keep their faces' directions.
    const engine::Mat4 inv = model.inverse();
    auto normal = [&inv](const engine::Vec3& n) {
        engine::Vec3 w{inv.m[0] * n.x + inv.m[1] * n.y + inv.m[2] * n.z, inv.m[4] * n.x + inv.m[5] * n.y + inv.m[6] * n.z,
                       inv.m[8] * n.x + inv.m[9] * n.y + inv.m[10] * n.z};
        float length = w.length();
        // A zero normal is returned as it is, which avoids dividing by zero.
        return length > 0 ? w / length : w;
    };
    const auto base = std::uint32_t(vertices_.size());
    vertices_.resize(vertices_.size() + mesh.vertices.size());
    Vertex* out = vertices_.data() + base;
    for (const render::Vertex& v : mesh.vertices)
        *out++ = {model.transformPoint(v.position), normal(v.normal), color, surface.specular, surface.shininess, surface.rim};
    const std::size_t first = indices_.size();
    lastFirstIndex_ = first;
    indices_.resize(first + mesh.indices.size());
    std::uint32_t* index = indices_.data() + first;
    // Mesh indices count from the mesh's own first vertex: with 100 vertices already stored, index
    // 2 becomes 102.
    for (std::uint32_t i : mesh.indices) *index++ = base + i;
}

}  // namespace render
