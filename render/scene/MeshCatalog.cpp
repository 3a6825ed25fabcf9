#include "render/scene/MeshCatalog.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <map>
#include <string>

#include "content/TowerGeometry.h"
#include "render/mesh/MeshFactory.h"

namespace render {
namespace {

// The diamond item, centred on the origin and larger: what flies to the diamond counter.
Mesh gem() {
    Mesh mesh = MeshFactory::diamondItem();
    const engine::Vec3 centre{0, geometry::kItemHeight, geometry::kItemRadialPos};
    for (Vertex& v : mesh.vertices) v.position = (v.position - centre) * 1.6f;
    return mesh;
}

// Neighbouring pieces meet on a radial seam that each computes with its own turn, so the seam's
// two edges differ in the last bits and the rasterizer can leave single pixels open between them.
// Widening each piece by a hair about its slot's middle closes the seam. The end walls then stand
// inside the neighbour with their top edges level with its top face, where they would win the
// depth test on every other pixel along the seam: they are lowered by a hair too.
Mesh sealedSector(Mesh mesh) {
    constexpr float kWiden = 1.004f;
    constexpr float kWallDrop = 0.004f;
    const float middle = geometry::kSlotDegrees * 0.5f * std::numbers::pi_v<float> / 180;
    for (Vertex& v : mesh.vertices) {
        float radius = std::hypot(v.position.x, v.position.z);
        float bearing = std::atan2(v.position.x, v.position.z);
        bool atSlotEdge = std::fabs(bearing) < 1e-4f || std::fabs(bearing - 2 * middle) < 1e-4f;
        bool endWall = atSlotEdge && std::fabs(v.normal.y) < 0.05f &&
                       std::fabs(engine::Vec3::dot(v.normal, {std::sin(bearing), 0, std::cos(bearing)})) < 0.05f;
        if (endWall && v.position.y > 0) v.position.y -= kWallDrop;
        float angle = middle + (bearing - middle) * kWiden;
        v.position.x = radius * std::sin(angle);
        v.position.z = radius * std::cos(angle);
    }
    return mesh;
}

// A paper plane flying towards +x, its wings turned to the camera; seen from both sides.
Mesh airplane() {
    using engine::Vec3;
    const Vec3 nose{0.05f, 0, 0}, fold{-0.025f, 0, 0.006f};
    const Vec3 upperTip{-0.03f, 0.022f, 0.004f}, lowerTip{-0.03f, -0.01f, -0.004f};
    Mesh mesh;
    for (auto [a, b] : {std::pair{upperTip, fold}, std::pair{fold, lowerTip}}) {
        mesh.addFlatPolygon({nose, a, b});
        mesh.addFlatPolygon({nose, b, a});
    }
    return mesh;
}

const std::map<std::string, std::function<Mesh()>, std::less<>>& makers() {
    auto ball = [](BallShape shape) { return [shape] { return MeshFactory::ball(shape); }; };
    static const std::map<std::string, std::function<Mesh()>, std::less<>> table = {
        {"sector", [] { return sealedSector(MeshFactory::sectorPiece()); }},
        {"sector_dead", [] { return sealedSector(MeshFactory::deadlyPiece()); }},
        {"guard", MeshFactory::guard},
        {"item_power", MeshFactory::powerItem},
        {"item_diamond", MeshFactory::diamondItem},
        {"target", MeshFactory::targetFloor},
        {"column", MeshFactory::columnSegment},
        {"background", MeshFactory::backgroundQuad},
        {"glow", MeshFactory::glowQuad},
        {"gem", gem},
        {"coin", gem},
        {"airplane", airplane},
        {"ball_sphere", ball(BallShape::Sphere)},
        {"ball_cube", ball(BallShape::RoundedCube)},
        {"ball_icosahedron", ball(BallShape::Icosahedron)},
        {"ball_octahedron", ball(BallShape::Octahedron)},
        {"ball_star", ball(BallShape::Star)},
        {"ball_torus", ball(BallShape::Torus)},
        // The egg of the store is the upright capsule.
        {"ball_egg", ball(BallShape::Capsule)},
        {"ball_capsule", ball(BallShape::Capsule)},
        {"ball_dodecahedron", ball(BallShape::Dodecahedron)},
    };
    return table;
}

}  // namespace

const std::vector<std::string_view>& MeshCatalog::names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, maker] : makers()) out.push_back(name);
        return out;
    }();
    return list;
}

bool MeshCatalog::has(std::string_view name) {
    return makers().find(name) != makers().end();
}

bool MeshCatalog::isSlotPiece(std::string_view name) {
    return name == "sector" || name == "sector_dead";
}

std::optional<Mesh> MeshCatalog::make(std::string_view name) {
    auto found = makers().find(name);
    if (found == makers().end()) return std::nullopt;
    return found->second();
}

}  // namespace render
