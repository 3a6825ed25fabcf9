#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "render/mesh/Mesh.h"

namespace render {

// A convex solid with flat faces. Faces are wound outward at construction, so a shape can be
// written down by its corners without minding their order around the solid.
class Polyhedron {
public:
    Polyhedron(std::vector<engine::Vec3> vertices, std::vector<std::vector<int>> faces);

    // Unit circumradius, centred on the origin.
    static Polyhedron icosahedron();
    static Polyhedron octahedron();
    static Polyhedron dodecahedron();
    static Polyhedron box(engine::Vec3 min, engine::Vec3 max);
    // A convex outline in the xy plane (in order around it), extruded from zMin to zMax.
    static Polyhedron prism(const std::vector<engine::Vec3>& outline, float zMin, float zMax);

    // Each triangle split into four, new corners pushed out to the unit sphere.
    Polyhedron subdivided() const;
    // Flat shading: each face its own corners and normal.
    Mesh flatMesh(float scale, engine::Vec3 offset = {}) const;

    const std::vector<engine::Vec3>& vertices() const { return vertices_; }
    const std::vector<std::vector<int>>& faces() const { return faces_; }

private:
    std::vector<engine::Vec3> vertices_;
    std::vector<std::vector<int>> faces_;
};

}  // namespace render
