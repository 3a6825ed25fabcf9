#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace render {

// One interleaved vertex as the GL renderer uploads it: position, normal, texture coordinate.
struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices must pack tightly for upload");

// An indexed triangle list; triangles wind counter-clockwise seen from the side the normals face.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    static constexpr std::size_t kStride = sizeof(Vertex);
    static constexpr std::size_t kNormalOffset = offsetof(Vertex, normal);
    static constexpr std::size_t kUvOffset = offsetof(Vertex, u);

    std::uint32_t addVertex(engine::Vec3 position, engine::Vec3 normal, float u = 0, float v = 0);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // A flat convex polygon, its corners counter-clockwise seen from outside, with one face normal.
    void addFlatPolygon(const std::vector<engine::Vec3>& corners);
    void append(const Mesh& other);

    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace render
