/*
 * Builds indexed triangle meshes by appending: vertices go in first, and triangles then refer to
 * them by the returned index.
 */
#include "render/mesh/Mesh.h"

namespace render {

using engine::Vec3;

std::uint32_t Mesh::addVertex(Vec3 position, Vec3 normal, float u, float v) {
    vertices.push_back({position, normal, u, v});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// Corners go round the outline in order; the quad is split along the diagonal from a to c.
void Mesh::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void Mesh::addFlatPolygon(const std::vector<Vec3>& corners) {
    // Newell's normal: robust for any planar polygon, whatever its first corner.
    Vec3 normal;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3& p = corners[i];
        const Vec3& q = corners[(i + 1) % corners.size()];
        normal += Vec3::cross(p, q);
    }
    normal = normal.normalized();
    auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& corner : corners) addVertex(corner, normal);
    // Fans from the first corner: four corners give (0, 1, 2) and (0, 2, 3), fewer than three give
    // none.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) addTriangle(first, first + i, first + i + 1);
}

void Mesh::append(const Mesh& other) {
    // Must be read before the insert, since it shifts the other mesh's indices past the vertices
    // already here.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace render
