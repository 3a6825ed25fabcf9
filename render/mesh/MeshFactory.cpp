#include "render/mesh/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/TowerGeometry.h"
#include "render/mesh/Polyhedron.h"

namespace render {

using engine::Vec3;
using namespace geometry;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// An angle about the tower's axis, measured from +z towards +x.
struct Bearing {
    float sin, cos;
    Vec3 at(float radius, float y) const { return {radius * sin, y, radius * cos}; }
    Vec3 outward() const { return {sin, 0, cos}; }
};

std::vector<Bearing> bearings(float toDegrees, int segments) {
    std::vector<Bearing> list;
    for (int j = 0; j <= segments; ++j) {
        float a = toDegrees * float(j) / float(segments) * kDegToRad;
        list.push_back({std::sin(a), std::cos(a)});
    }
    return list;
}

// A curved wall at `radius` from the bottom up to each sample's top; sign +1 faces away from
// the axis, -1 towards it.
void addWall(Mesh& mesh, const std::vector<Bearing>& angles, float radius, const std::vector<float>& topY,
             float bottom, float sign) {
    int n = int(angles.size()) - 1;
    std::vector<std::uint32_t> top, low;
    for (int j = 0; j <= n; ++j) {
        float u = float(j) / float(n);
        top.push_back(mesh.addVertex(angles[j].at(radius, topY[j]), angles[j].outward() * sign, u, 1));
        low.push_back(mesh.addVertex(angles[j].at(radius, bottom), angles[j].outward() * sign, u, 0));
    }
    for (int j = 0; j < n; ++j) {
        if (sign > 0)
            mesh.addQuad(top[j], low[j], low[j + 1], top[j + 1]);
        else
            mesh.addQuad(low[j], top[j], top[j + 1], low[j + 1]);
    }
}

// A flat face of a slot at height y: the outer arc's samples and the two inner corners, fanned
// from those corners so each triangle is as wide as it can be. A software rasterizer pays for
// every 4 x 4 block a triangle's edge crosses: long slivers from the inner to the outer arc,
// two per sample, cost several times the face's own pixels. Its inner edge is one chord: it
// lies inside the column, which hides it.
void addFlatFace(Mesh& mesh, const std::vector<Bearing>& angles, float y, bool up) {
    const int n = int(angles.size()) - 1, middle = n / 2;
    const Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    const std::uint32_t innerFirst = mesh.addVertex(angles.front().at(kRingInner, y), normal);
    const std::uint32_t innerLast = mesh.addVertex(angles.back().at(kRingInner, y), normal);
    std::vector<std::uint32_t> outer;
    for (const Bearing& b : angles) outer.push_back(mesh.addVertex(b.at(kRingOuter, y), normal));
    // Counter-clockwise from the side the face looks to.
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (up)
            mesh.addTriangle(a, b, c);
        else
            mesh.addTriangle(a, c, b);
    };
    for (int j = 0; j < middle; ++j) triangle(innerFirst, outer[j], outer[j + 1]);
    triangle(innerFirst, outer[middle], innerLast);
    for (int j = middle; j < n; ++j) triangle(innerLast, outer[j], outer[j + 1]);
}

// The annular slab of one slot, its top at topY[j] on sample j (flat or ridged).
Mesh sectorSlab(const std::vector<float>& topY) {
    const int n = int(topY.size()) - 1;
    const auto angles = bearings(kSlotDegrees, n);
    const float inner = kRingInner, outer = kRingOuter, bottom = -kSlabHalfHeight;
    const bool flat = std::all_of(topY.begin(), topY.end(), [&](float y) { return y == topY.front(); });
    Mesh mesh;
    if (flat) {
        addFlatFace(mesh, angles, topY.front(), true);
        addFlatFace(mesh, angles, bottom, false);
        const Bearing &a = angles.front(), &b = angles.back();
        mesh.addFlatPolygon({a.at(inner, bottom), a.at(inner, topY.front()), b.at(inner, topY.front()), b.at(inner, bottom)});
    } else {
        for (int j = 0; j < n; ++j) {
            const Bearing &a = angles[j], &b = angles[j + 1];
            // Flat triangles on top, so a ridged top shows its creases.
            mesh.addFlatPolygon({a.at(inner, topY[j]), a.at(outer, topY[j]), b.at(outer, topY[j + 1])});
            mesh.addFlatPolygon({a.at(inner, topY[j]), b.at(outer, topY[j + 1]), b.at(inner, topY[j + 1])});
            mesh.addFlatPolygon(
                {a.at(outer, bottom), a.at(inner, bottom), b.at(inner, bottom), b.at(outer, bottom)});
        }
        addWall(mesh, angles, inner, topY, bottom, -1);
    }
    addWall(mesh, angles, outer, topY, bottom, 1);
    const Bearing &first = angles.front(), &last = angles.back();
    mesh.addFlatPolygon({first.at(inner, topY.front()), first.at(inner, bottom), first.at(outer, bottom),
                         first.at(outer, topY.front())});
    mesh.addFlatPolygon({last.at(outer, topY.back()), last.at(outer, bottom), last.at(inner, bottom),
                         last.at(inner, topY.back())});
    return mesh;
}

// A closed cylinder about the y axis with smooth sides and flat caps.
Mesh cylinder(float radius, float bottom, float top, int segments) {
    const auto angles = bearings(360.0f, segments);
    Mesh mesh;
    std::vector<std::uint32_t> upper, lower;
    for (int i = 0; i < segments; ++i) {
        float u = float(i) / float(segments);
        upper.push_back(mesh.addVertex(angles[i].at(radius, top), angles[i].outward(), u, 1));
        lower.push_back(mesh.addVertex(angles[i].at(radius, bottom), angles[i].outward(), u, 0));
    }
    for (int i = 0; i < segments; ++i) {
        int next = (i + 1) % segments;
        mesh.addQuad(upper[i], lower[i], lower[next], upper[next]);
    }
    // Caps map radius to uv, so a texture or shader can draw rings on them.
    for (float y : {top, bottom}) {
        Vec3 normal{0, y == top ? 1.0f : -1.0f, 0};
        std::uint32_t centre = mesh.addVertex({0, y, 0}, normal, 0.5f, 0.5f);
        std::vector<std::uint32_t> rim;
        for (int i = 0; i < segments; ++i) {
            rim.push_back(mesh.addVertex(angles[i].at(radius, y), normal, 0.5f + 0.5f * angles[i].sin,
                                         0.5f + 0.5f * angles[i].cos));
        }
        for (int i = 0; i < segments; ++i) {
            int next = (i + 1) % segments;
            if (y == top)
                mesh.addTriangle(centre, rim[i], rim[next]);
            else
                mesh.addTriangle(centre, rim[next], rim[i]);
        }
    }
    return mesh;
}

Mesh quad(float halfSize) {
    Mesh mesh;
    Vec3 normal{0, 0, 1};
    auto a = mesh.addVertex({-halfSize, -halfSize, 0}, normal, 0, 0);
    auto b = mesh.addVertex({halfSize, -halfSize, 0}, normal, 1, 0);
    auto c = mesh.addVertex({halfSize, halfSize, 0}, normal, 1, 1);
    auto d = mesh.addVertex({-halfSize, halfSize, 0}, normal, 0, 1);
    mesh.addQuad(a, b, c, d);
    return mesh;
}

Vec3 itemCentre() {
    return {0, kItemHeight, kItemRadialPos};
}

// Unit-sized gem: an octagonal table, a crown down to the girdle, a pavilion to a point.
Polyhedron gem() {
    constexpr int kSides = 8;
    const auto angles = bearings(360.0f, kSides);
    std::vector<Vec3> v;
    for (auto [radius, y] : {std::pair{0.45f, 0.6f}, std::pair{0.85f, 0.3f}})
        for (int i = 0; i < kSides; ++i) v.push_back(angles[i].at(radius, y));
    v.push_back({0, -0.6f, 0});
    std::vector<std::vector<int>> faces(1);
    for (int i = 0; i < kSides; ++i) {
        int next = (i + 1) % kSides;
        faces[0].push_back(i);
        faces.push_back({i, kSides + i, kSides + next, next});
        faces.push_back({kSides + i, 2 * kSides, kSides + next});
    }
    return Polyhedron(std::move(v), std::move(faces));
}

// A sphere with the vertices of a convex triangle solid and their directions as normals.
Mesh smoothMesh(const Polyhedron& solid, float radius) {
    Mesh mesh;
    for (const Vec3& p : solid.vertices()) mesh.addVertex(p.normalized() * radius, p.normalized());
    for (const auto& f : solid.faces()) mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

Mesh sphereBall() {
    Polyhedron solid = Polyhedron::icosahedron().subdivided().subdivided().subdivided();
    return smoothMesh(solid, kBallRadius);
}

// A cube whose edges and corners are rounded off: each cube face's grid is pushed onto the
// rounded box, denser near the edges so the rounding stays smooth.
Mesh roundedCubeBall() {
    const float half = 0.85f * kBallRadius, round = 0.3f * kBallRadius, flat = half - round;
    std::vector<float> grid;
    for (float deg : {45.0f, 30.0f, 15.0f}) grid.push_back(-flat - round * std::tan(deg * kDegToRad));
    grid.insert(grid.end(), {-flat, 0.0f, flat});
    for (float deg : {15.0f, 30.0f, 45.0f}) grid.push_back(flat + round * std::tan(deg * kDegToRad));
    const int n = int(grid.size());

    struct Face {
        Vec3 normal, u, v;
    };  // u x v = normal, so the grid winds outward
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    Mesh mesh;
    for (const Face& face : faces) {
        auto first = std::uint32_t(mesh.vertices.size());
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Vec3 onCube = face.normal * half + face.u * grid[i] + face.v * grid[j];
                Vec3 core{std::clamp(onCube.x, -flat, flat), std::clamp(onCube.y, -flat, flat),
                          std::clamp(onCube.z, -flat, flat)};
                Vec3 normal = (onCube - core).normalized();
                mesh.addVertex(core + normal * round, normal);
            }
        auto at = [&](int i, int j) { return first + std::uint32_t(j * n + i); };
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i)
                mesh.addQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
    return mesh;
}

// An icosahedron with a pyramid raised on every face.
Mesh starBall() {
    Polyhedron core = Polyhedron::icosahedron();
    const auto& v = core.vertices();
    Mesh mesh;
    for (const auto& f : core.faces()) {
        Vec3 a = v[f[0]] * (0.85f * kBallRadius), b = v[f[1]] * (0.85f * kBallRadius),
             c = v[f[2]] * (0.85f * kBallRadius);
        Vec3 tip = (v[f[0]] + v[f[1]] + v[f[2]]).normalized() * (1.45f * kBallRadius);
        mesh.addFlatPolygon({a, b, tip});
        mesh.addFlatPolygon({b, c, tip});
        mesh.addFlatPolygon({c, a, tip});
    }
    return mesh;
}

// A ring about the z axis, so its hole faces the camera.
Mesh torusBall() {
    constexpr int kAround = 32, kTube = 16;
    const float ring = 0.9f * kBallRadius, tube = 0.45f * kBallRadius;
    Mesh mesh;
    for (int i = 0; i < kAround; ++i) {
        float theta = 2.0f * std::numbers::pi_v<float> * float(i) / kAround;
        for (int j = 0; j < kTube; ++j) {
            float psi = 2.0f * std::numbers::pi_v<float> * float(j) / kTube;
            Vec3 normal{std::cos(psi) * std::cos(theta), std::cos(psi) * std::sin(theta), std::sin(psi)};
            Vec3 centre{ring * std::cos(theta), ring * std::sin(theta), 0};
            mesh.addVertex(centre + normal * tube, normal);
        }
    }
    auto at = [](int i, int j) { return std::uint32_t((i % kAround) * kTube + (j % kTube)); };
    for (int i = 0; i < kAround; ++i)
        for (int j = 0; j < kTube; ++j) mesh.addQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return mesh;
}

// Two half spheres joined by a short cylinder, standing upright.
Mesh capsuleBall() {
    constexpr int kAround = 24, kRowsPerHalf = 8;
    const float radius = 0.8f * kBallRadius, halfLength = 0.5f * kBallRadius;
    const auto angles = bearings(360.0f, kAround);
    struct Row {
        float latitude, offset;
    };
    std::vector<Row> rows;
    for (int k = 0; k <= kRowsPerHalf; ++k) rows.push_back({-90.0f + 90.0f * k / kRowsPerHalf, -halfLength});
    for (int k = 0; k <= kRowsPerHalf; ++k) rows.push_back({90.0f * k / kRowsPerHalf, halfLength});

    Mesh mesh;
    std::vector<std::vector<std::uint32_t>> ids;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        float lat = rows[r].latitude * kDegToRad;
        bool pole = r == 0 || r + 1 == rows.size();
        std::vector<std::uint32_t> row;
        for (int i = 0; i < (pole ? 1 : kAround); ++i) {
            Vec3 normal = angles[i].outward() * std::cos(lat) + Vec3{0, std::sin(lat), 0};
            if (pole) normal = {0, rows[r].latitude > 0 ? 1.0f : -1.0f, 0};
            row.push_back(mesh.addVertex(normal * radius + Vec3{0, rows[r].offset, 0}, normal));
        }
        ids.push_back(row);
    }
    for (std::size_t r = 0; r + 1 < ids.size(); ++r) {
        const auto &low = ids[r], &high = ids[r + 1];
        for (int i = 0; i < kAround; ++i) {
            int next = (i + 1) % kAround;
            if (low.size() == 1)
                mesh.addTriangle(high[i], low[0], high[next]);
            else if (high.size() == 1)
                mesh.addTriangle(high[0], low[i], low[next]);
            else
                mesh.addQuad(high[i], low[i], low[next], high[next]);
        }
    }
    return mesh;
}

}  // namespace

Mesh MeshFactory::sectorPiece() {
    return sectorSlab(std::vector<float>(kSectorSegments + 1, kSlabHalfHeight));
}

std::array<Vec3, 2> MeshFactory::slotEdge(bool farEdge) {
    const Bearing edge = bearings(kSlotDegrees, 1)[farEdge ? 1 : 0];
    return {edge.at(0.5f * (kRingInner + kRingOuter), 0), edge.at(kRingOuter, kSlabHalfHeight)};
}

Mesh MeshFactory::deadlyPiece() {
    std::vector<float> topY;
    for (int j = 0; j <= kSectorSegments; ++j)
        topY.push_back(j % 2 == 0 ? kSlabHalfHeight : kSlabHalfHeight - kDeadlyToothDepth);
    return sectorSlab(topY);
}

Mesh MeshFactory::guard() {
    return Polyhedron::box({-kGuardHalfThickness, kGuardBottom, kRingInner},
                           {kGuardHalfThickness, kGuardTop, kRingOuter})
        .flatMesh(1.0f);
}

Mesh MeshFactory::powerItem() {
    Mesh mesh = Polyhedron::prism({{-0.3f, 0.0f, 0}, {0.3f, 0.0f, 0}, {0.3f, 0.85f, 0}, {-0.3f, 0.85f, 0}},
                                  -0.15f, 0.15f)
                    .flatMesh(kItemSize, itemCentre());
    mesh.append(Polyhedron::prism({{-0.75f, 0.0f, 0}, {0.75f, 0.0f, 0}, {0.0f, -0.95f, 0}}, -0.15f, 0.15f)
                    .flatMesh(kItemSize, itemCentre()));
    return mesh;
}

Mesh MeshFactory::diamondItem() {
    return gem().flatMesh(kItemSize, itemCentre());
}

Mesh MeshFactory::targetFloor() {
    return cylinder(kTargetRadius, -kTargetHalfHeight, kTargetHalfHeight, kDiscSegments);
}

Mesh MeshFactory::columnSegment() {
    return cylinder(kColumnRadius, kSlabHalfHeight - kColumnSegmentHeight, kSlabHalfHeight, kColumnSegments);
}

Mesh MeshFactory::backgroundQuad() {
    return quad(1.0f);
}

Mesh MeshFactory::glowQuad() {
    return quad(0.5f);
}

Mesh MeshFactory::ball(BallShape shape) {
    switch (shape) {
        case BallShape::Sphere:
            return sphereBall();
        case BallShape::RoundedCube:
            return roundedCubeBall();
        case BallShape::Icosahedron:
            return Polyhedron::icosahedron().flatMesh(1.2f * kBallRadius);
        case BallShape::Octahedron:
            return Polyhedron::octahedron().flatMesh(1.45f * kBallRadius);
        case BallShape::Star:
            return starBall();
        case BallShape::Torus:
            return torusBall();
        case BallShape::Capsule:
            return capsuleBall();
        case BallShape::Dodecahedron:
            return Polyhedron::dodecahedron().flatMesh(1.15f * kBallRadius);
    }
    return sphereBall();  // a value outside the enum still gets a ball
}

}  // namespace render
