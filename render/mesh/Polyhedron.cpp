/*
 * Builds convex solids from corner lists and turns them into flat-shaded meshes. Each builder
 * lists corners and faces with no care for winding and hands them to the constructor, which turns
 * the faces outward; subdivided() goes through it too. The dodecahedron is derived from the
 * icosahedron, so its corner numbers are that solid's face numbers. Corners are shared by index
 * until flatMesh() copies them out for each face.
 */
#include "render/mesh/Polyhedron.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace render {

using engine::Vec3;

namespace {

// Summed cross products of consecutive corners give a vector along the normal, twice the face's
// area long, wherever the origin lies. It isn't normalised: the constructor needs only its
// direction.
Vec3 faceNormal(const std::vector<Vec3>& vertices, const std::vector<int>& face) {
    Vec3 n;
    for (std::size_t i = 0; i < face.size(); ++i) {
        n += Vec3::cross(vertices[face[i]], vertices[face[(i + 1) % face.size()]]);
    }
    return n;
}

Vec3 centroid(const std::vector<Vec3>& points) {
    Vec3 sum;
    for (const Vec3& p : points) sum += p;
    return points.empty() ? sum : sum / float(points.size());
}

// Triangles of a solid whose faces are all equilateral: every triple of corners at edge length.
std::vector<std::vector<int>> equilateralFaces(const std::vector<Vec3>& vertices) {
    float edge = 1e30f;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        for (std::size_t j = i + 1; j < vertices.size(); ++j)
            edge = std::min(edge, (vertices[i] - vertices[j]).length());
    // The 1% of slack absorbs rounding. On the unit octahedron edges are 1.414 long and opposite
    // corners 2 apart, so only true edges pass.
    auto isEdge = [&](int a, int b) { return (vertices[a] - vertices[b]).length() < edge * 1.01f; };
    std::vector<std::vector<int>> faces;
    int n = int(vertices.size());
    // Keeping a < b < c finds each triangle once.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                if (isEdge(a, b) && isEdge(b, c) && isEdge(a, c)) faces.push_back({a, b, c});
    return faces;
}

}  // namespace

Polyhedron::Polyhedron(std::vector<Vec3> vertices, std::vector<std::vector<int>> faces)
    : vertices_(std::move(vertices)), faces_(std::move(faces)) {
    // Convex, so the centroid is inside and every outward face normal points away from it.
    Vec3 inside = centroid(vertices_);
    for (auto& face : faces_) {
        std::vector<Vec3> corners;
        for (int i : face) corners.push_back(vertices_[i]);
        if (Vec3::dot(faceNormal(vertices_, face), centroid(corners) - inside) < 0)
            std::reverse(face.begin(), face.end());
    }
}

Polyhedron Polyhedron::icosahedron() {
    const float g = std::numbers::phi_v<float>;
    std::vector<Vec3> v;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-g, g}) {
            // The three cyclic orders of (0, ±1, ±g): 12 corners, with edges 2 long until they are
            // normalised.
            v.push_back(Vec3{0, a, b});
            v.push_back(Vec3{a, b, 0});
            v.push_back(Vec3{b, 0, a});
        }
    for (Vec3& p : v) p = p.normalized();
    auto faces = equilateralFaces(v);
    return Polyhedron(std::move(v), std::move(faces));
}

Polyhedron Polyhedron::octahedron() {
    std::vector<Vec3> v = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    auto faces = equilateralFaces(v);
    return Polyhedron(std::move(v), std::move(faces));
}

// The dual of the icosahedron: a corner at the middle of each of its faces, a pentagon
// around each of its corners.
Polyhedron Polyhedron::dodecahedron() {
    Polyhedron ico = icosahedron();
    std::vector<Vec3> corners;
    for (const auto& face : ico.faces_) {
        corners.push_back(
            centroid({ico.vertices_[face[0]], ico.vertices_[face[1]], ico.vertices_[face[2]]}).normalized());
    }
    std::vector<std::vector<int>> pentagons;
    for (int v = 0; v < int(ico.vertices_.size()); ++v) {
        Vec3 axis = ico.vertices_[v];
        std::vector<int> ring;
        for (int f = 0; f < int(ico.faces_.size()); ++f)
            if (std::count(ico.faces_[f].begin(), ico.faces_[f].end(), v)) ring.push_back(f);
        // e1 is the part of one corner's direction at right angles to the axis, so e1 and e2 span
        // the pentagon's plane. Sorting by angle in that plane puts the five corners in order
        // around the axis; in face order the outline could cross itself.
        Vec3 e1 = (corners[ring[0]] - axis * Vec3::dot(corners[ring[0]], axis)).normalized();
        Vec3 e2 = Vec3::cross(axis, e1);
        auto angle = [&](int f) { return std::atan2(Vec3::dot(corners[f], e2), Vec3::dot(corners[f], e1)); };
        std::sort(ring.begin(), ring.end(), [&](int a, int b) { return angle(a) < angle(b); });
        pentagons.push_back(ring);
    }
    return Polyhedron(std::move(corners), std::move(pentagons));
}

Polyhedron Polyhedron::box(Vec3 min, Vec3 max) {
    std::vector<Vec3> v;
    // Bits 0, 1 and 2 of a corner's number pick max over min for x, y and z, so corner 5 is max x,
    // min y, max z. The face lists rely on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    std::vector<std::vector<int>> faces = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                           {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    return Polyhedron(std::move(v), std::move(faces));
}

Polyhedron Polyhedron::prism(const std::vector<Vec3>& outline, float zMin, float zMax) {
    std::vector<Vec3> v;
    int n = int(outline.size());
    for (float z : {zMin, zMax})
        for (const Vec3& p : outline) v.push_back({p.x, p.y, z});
    // Faces 0 and 1 are the caps, then one side per outline edge. Corner n + i lies straight
    // across from corner i: with n = 4 the last side is 3, 0, 4, 7. The outline's own z is
    // ignored.
    std::vector<std::vector<int>> faces(2);
    for (int i = 0; i < n; ++i) {
        faces[0].push_back(i);
        faces[1].push_back(n + i);
        int next = (i + 1) % n;
        faces.push_back({i, next, n + next, n + i});
    }
    return Polyhedron(std::move(v), std::move(faces));
}

Polyhedron Polyhedron::subdivided() const {
    std::vector<Vec3> v = vertices_;
    std::map<std::pair<int, int>, int> midpoints;
    // Keyed by the sorted pair, so two faces that meet at an edge share one new corner. An
    // icosahedron's 30 edges take it from 12 corners to 42.
    auto midpoint = [&](int a, int b) {
        auto key = std::minmax(a, b);
        auto [it, added] = midpoints.try_emplace(key, int(v.size()));
        if (added) v.push_back(((v[a] + v[b]) * 0.5f).normalized());
        return it->second;
    };
    std::vector<std::vector<int>> faces;
    // Only the first three corners are read, so the faces must be triangles.
    for (const auto& f : faces_) {
        int ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
        faces.push_back({f[0], ab, ca});
        faces.push_back({ab, f[1], bc});
        faces.push_back({ca, bc, f[2]});
        faces.push_back({ab, bc, ca});
    }
    return Polyhedron(std::move(v), std::move(faces));
}

// Scales about the origin, then shifts. A negative scale would mirror the solid and turn its faces
// inward.
Mesh Polyhedron::flatMesh(float scale, Vec3 offset) const {
    Mesh mesh;
    for (const auto& face : faces_) {
        std::vector<Vec3> corners;
        for (int i : face) corners.push_back(vertices_[i] * scale + offset);
        mesh.addFlatPolygon(corners);
    }
    return mesh;
}

}  // namespace render
