/*
 * Checks the generated meshes as geometry, without drawing them. The helpers at the top turn a
 * triangle list into measurable facts: face normals, signed volume, unpaired edges, bounds and
 * reach. General tests run these over the list from allMeshes(), then later tests compare single
 * meshes with the dimensions in the geometry namespace, so a change to either side shows up here.
 * Bearings are measured around the y axis from +z towards +x, and front faces wind
 * counter-clockwise.
 */
#include "render/mesh/MeshFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "content/TowerGeometry.h"

namespace {

using engine::Vec3;
using render::BallShape;
using render::Mesh;
using render::MeshFactory;
using namespace geometry;

constexpr float kPi = std::numbers::pi_v<float>;

// The flag is false for the flat quads: their outer edges have no partner and they enclose no
// volume, so the solid checks do not apply to them.
struct Named {
    std::string name;
    Mesh mesh;
    bool closed;
};

// The general validity and closedness tests see only what is listed here, so a new mesh needs an
// entry to be covered by them.
std::vector<Named> allMeshes() {
    std::vector<Named> list = {
        {"sectorPiece", MeshFactory::sectorPiece(), true},
        {"deadlyPiece", MeshFactory::deadlyPiece(), true},
        {"guard", MeshFactory::guard(), true},
        {"powerItem", MeshFactory::powerItem(), true},
        {"diamondItem", MeshFactory::diamondItem(), true},
        {"targetFloor", MeshFactory::targetFloor(), true},
        {"columnSegment", MeshFactory::columnSegment(), true},
        {"backgroundQuad", MeshFactory::backgroundQuad(), false},
        {"glowQuad", MeshFactory::glowQuad(), false},
    };
    // Relies on the ball shapes being numbered from 0 without gaps up to the count.
    for (int i = 0; i < render::kBallShapeCount; ++i)
        list.push_back({"ball " + std::to_string(i), MeshFactory::ball(BallShape(i)), true});
    return list;
}

// Takes a position in the index list, not a vertex number. Nothing is range checked, so tests that
// doubt a mesh check its indices first.
Vec3 corner(const Mesh& m, std::size_t index) {
    return m.vertices[m.indices[index]].position;
}

// Cross product of two edges, left unnormalised: its direction is the side from which the corners
// run counter-clockwise, and its length is twice the area. Corners (0,0,0), (1,0,0), (0,1,0) give
// (0,0,1) for an area of one half.
Vec3 faceNormal(const Mesh& m, std::size_t t) {
    Vec3 a = corner(m, 3 * t), b = corner(m, 3 * t + 1), c = corner(m, 3 * t + 2);
    return Vec3::cross(b - a, c - a);
}

// Adds up the signed tetrahedra between the origin and each triangle; what lies outside the solid
// cancels out. The sum is positive when the faces wind outward and has a meaning only for a closed
// mesh. For the face (1,0,0), (0,1,0), (0,0,1) the term is 1/6, the volume of that corner of a
// unit cube.
double signedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        v += Vec3::dot(corner(m, 3 * t), Vec3::cross(corner(m, 3 * t + 1), corner(m, 3 * t + 2))) / 6.0;
    return v;
}

// Edges of a closed, consistently wound surface come in opposite pairs, matched by position
// because flat faces keep their own copies of shared corners.
int unpairedEdges(const Mesh& m) {
    using Key = std::array<long, 3>;
    // Rounding to steps of 1e-5 gives copies of a corner the same key even if their last float
    // bits differ. Corners closer together than about one step may fuse.
    auto key = [](Vec3 p) {
        return Key{std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)};
    };
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        for (int e = 0; e < 3; ++e)
            ++directed[{key(corner(m, 3 * t + e)), key(corner(m, 3 * t + (e + 1) % 3))}];
    int bad = 0;
    // A sound edge is walked once each way. A missing triangle leaves its three neighbours' edges
    // without a reverse, and a flipped one walks the same three edges twice in one direction, so
    // either mistake counts as three.
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++bad;
    }
    return bad;
}

// Starts inside out, so the first vertex replaces both corners; an empty mesh would keep min above
// max.
struct Bounds {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};
Bounds boundsOf(const Mesh& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
                 std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
                 std::max(b.max.z, v.position.z)};
    }
    return b;
}

float farthestFrom(const Mesh& m, Vec3 centre) {
    float far = 0;
    for (const auto& v : m.vertices) far = std::max(far, (v.position - centre).length());
    return far;
}

TEST(MeshFactory, EveryMeshIsValidWithUnitNormalsMatchingItsWinding) {
    for (const Named& n : allMeshes()) {
        SCOPED_TRACE(n.name);
        const Mesh& m = n.mesh;
        // These checks are fatal because everything below reads vertices through the indices
        // unchecked.
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const auto& v : m.vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                        std::isfinite(v.position.z));
            ASSERT_NEAR(v.normal.length(), 1.0f, 1e-4f);
        }
        int degenerate = 0, againstWinding = 0;
        for (std::size_t t = 0; t < m.triangleCount(); ++t) {
            Vec3 face = faceNormal(m, t);
            // A triangle without area has no direction to compare its normals with, so it is
            // counted and skipped.
            if (face.length() < 1e-9f) {
                ++degenerate;
                continue;
            }
            // Smooth shading lets a vertex normal lean away from its flat face. The limit of 0.5
            // is the cosine of 60 degrees, which a flipped normal misses by far.
            for (int k = 0; k < 3; ++k)
                if (Vec3::dot(face.normalized(), m.vertices[m.indices[3 * t + k]].normal) < 0.5f)
                    ++againstWinding;
        }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(againstWinding, 0) << "normals disagree with the counter-clockwise front";
    }
}

TEST(MeshFactory, SolidsAreClosedAndWoundOutward) {
    for (const Named& n : allMeshes()) {
        if (!n.closed) continue;
        SCOPED_TRACE(n.name);
        EXPECT_EQ(unpairedEdges(n.mesh), 0) << "a hole or a flipped triangle";
        EXPECT_GT(signedVolume(n.mesh), 0.0) << "wound inside out";
    }
}

TEST(MeshFactory, VolumesMatchTheTowerDimensions) {
    // The slot's share of the full ring: the outer disc less the inner one, times the slot's angle
    // over 360.
    const float sectorArea =
        kSlotDegrees / 360.0f * kPi * (kRingOuter * kRingOuter - kRingInner * kRingInner);
    struct Case {
        const char* name;
        Mesh mesh;
        double expected;
    } cases[] = {
        {"sectorPiece", MeshFactory::sectorPiece(), sectorArea * 2 * kSlabHalfHeight},
        {"targetFloor", MeshFactory::targetFloor(),
         kPi * kTargetRadius * kTargetRadius * 2 * kTargetHalfHeight},
        {"columnSegment", MeshFactory::columnSegment(),
         kPi * kColumnRadius * kColumnRadius * kColumnSegmentHeight},
        {"guard", MeshFactory::guard(),
         2 * kGuardHalfThickness * (kGuardTop - kGuardBottom) * (kRingOuter - kRingInner)},
        {"sphere ball", MeshFactory::ball(BallShape::Sphere), 4.0 / 3 * kPi * std::pow(kBallRadius, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flat facets inside a circle enclose slightly less than the true shape, so one percent is
        // allowed. A prism with 32 sides, for example, loses about 0.6 percent of its cylinder.
        EXPECT_NEAR(signedVolume(c.mesh), c.expected, 0.01 * c.expected);
    }
}

TEST(MeshFactory, PiecesFillExactlyTheirSlot) {
    for (auto [name, mesh] : {std::pair{"sectorPiece", MeshFactory::sectorPiece()},
                              std::pair{"deadlyPiece", MeshFactory::deadlyPiece()}}) {
        SCOPED_TRACE(name);
        float minR = 1e9f, maxR = 0, minA = 1e9f, maxA = -1e9f;
        for (const auto& v : mesh.vertices) {
            const Vec3& p = v.position;
            // The arguments are x then z, so a point on +z has angle 0 and one on +x has 90
            // degrees.
            float r = std::hypot(p.x, p.z), angle = std::atan2(p.x, p.z) * 180.0f / kPi;
            minR = std::min(minR, r), maxR = std::max(maxR, r), minA = std::min(minA, angle),
            maxA = std::max(maxA, angle);
        }
        EXPECT_NEAR(minR, kRingInner, 1e-5f);
        EXPECT_NEAR(maxR, kRingOuter, 1e-5f);
        EXPECT_NEAR(minA, 0.0f, 1e-4f);
        EXPECT_NEAR(maxA, kSlotDegrees, 1e-4f);
        Bounds b = boundsOf(mesh);
        EXPECT_FLOAT_EQ(b.min.y, -kSlabHalfHeight);
        EXPECT_FLOAT_EQ(b.max.y, kSlabHalfHeight);
    }
}

// The renderer leaves out the end walls that a neighbour hides by their place in the indices, and
// finds neighbours by the slot's edge points: both must be the slab's own.
TEST(MeshFactory, PiecesEndWithTheirTwoEndWallsOnTheSlotEdges) {
    for (auto [name, mesh] : {std::pair{"sectorPiece", MeshFactory::sectorPiece()},
                              std::pair{"deadlyPiece", MeshFactory::deadlyPiece()}}) {
        SCOPED_TRACE(name);
        const std::size_t wall = MeshFactory::kEndWallIndices, count = mesh.indices.size();
        const float farBearing = kSlotDegrees * kPi / 180;
        // Each wall faces along the ring, away from the slot. At bearing b the direction of
        // growing bearing is (cos b, 0, -sin b); the near wall at bearing 0 faces the opposite
        // way, -x.
        const Vec3 outwards[] = {{-1, 0, 0}, {std::cos(farBearing), 0, -std::sin(farBearing)}};
        for (bool far : {false, true}) {
            const float bearing = far ? farBearing : 0;
            const Vec3& outward = outwards[far];
            // The near wall takes the second to last block of indices and the far wall the last
            // one, so the order of the two is fixed as well as their place.
            const std::size_t first = count - (far ? wall : 2 * wall);
            for (std::size_t i = first; i < first + wall; ++i) {
                const auto& v = mesh.vertices[mesh.indices[i]];
                EXPECT_NEAR(std::atan2(v.position.x, v.position.z), bearing, 1e-5f);
                EXPECT_NEAR(Vec3::dot(v.normal, outward), 1, 1e-5f);
            }
            for (const Vec3& p : MeshFactory::slotEdge(far)) EXPECT_NEAR(std::atan2(p.x, p.z), bearing, 1e-5f);
        }
        // Nothing else of the mesh stands on those planes facing out of the slot.
        for (std::size_t i = 0; i + 2 * wall < count; ++i)
            for (const Vec3& outward : outwards) EXPECT_LT(Vec3::dot(mesh.vertices[mesh.indices[i]].normal, outward), 0.99f);
    }
}

TEST(MeshFactory, OnlyTheDeadlyPieceHasADippingTop) {
    // Takes as top every vertex whose normal is within 60 degrees of straight up, so that slanted
    // faces count too while side walls and the underside do not.
    auto lowestTop = [](const Mesh& m) {
        float low = 1e9f;
        for (const auto& v : m.vertices)
            if (v.normal.y > 0.5f) low = std::min(low, v.position.y);
        return low;
    };
    EXPECT_FLOAT_EQ(lowestTop(MeshFactory::sectorPiece()), kSlabHalfHeight);
    EXPECT_NEAR(lowestTop(MeshFactory::deadlyPiece()), kSlabHalfHeight - MeshFactory::kDeadlyToothDepth,
                1e-6f);
}

TEST(MeshFactory, GuardColumnAndTargetStandWhereTheirCollidersAre) {
    // The guard is modelled on bearing 0, reaching along z from the inner to the outer ring
    // radius. The column segment has its top level with the slab's top and hangs down from there
    // by its full height.
    struct Case {
        const char* name;
        Mesh mesh;
        Vec3 min, max;
        float tolerance;  // round shapes reach their radius only at their samples
    } cases[] = {
        {"guard",
         MeshFactory::guard(),
         {-kGuardHalfThickness, kGuardBottom, kRingInner},
         {kGuardHalfThickness, kGuardTop, kRingOuter},
         1e-6f},
        {"columnSegment",
         MeshFactory::columnSegment(),
         {-kColumnRadius, kSlabHalfHeight - kColumnSegmentHeight, -kColumnRadius},
         {kColumnRadius, kSlabHalfHeight, kColumnRadius},
         1e-5f},
        {"targetFloor",
         MeshFactory::targetFloor(),
         {-kTargetRadius, -kTargetHalfHeight, -kTargetRadius},
         {kTargetRadius, kTargetHalfHeight, kTargetRadius},
         1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bounds b = boundsOf(c.mesh);
        // The length of the difference covers all three axes in one check.
        EXPECT_NEAR((b.min - c.min).length(), 0.0f, c.tolerance);
        EXPECT_NEAR((b.max - c.max).length(), 0.0f, c.tolerance);
    }
}

TEST(MeshFactory, ItemsFloatAtTheirPlaceWithinTheirSize) {
    const Vec3 centre{0, kItemHeight, kItemRadialPos};
    for (auto [name, mesh] : {std::pair{"powerItem", MeshFactory::powerItem()},
                              std::pair{"diamondItem", MeshFactory::diamondItem()}}) {
        SCOPED_TRACE(name);
        float far = farthestFrom(mesh, centre);
        // The upper limit keeps the item within its size, and the lower one catches a mesh that
        // came out far too small.
        EXPECT_LE(far, kItemSize);
        EXPECT_GE(far, 0.8f * kItemSize);
        Bounds b = boundsOf(mesh);
        // Reach alone would accept a lopsided shape, so the middle of the bounds must also lie
        // near the centre.
        EXPECT_LE(((b.min + b.max) * 0.5f - centre).length(), 0.1f * kItemSize);
    }
}

TEST(MeshFactory, BallsAreBallSizedAndAllDifferent) {
    std::vector<Mesh> balls;
    for (int i = 0; i < render::kBallShapeCount; ++i) {
        SCOPED_TRACE(i);
        balls.push_back(MeshFactory::ball(BallShape(i)));
        float far = farthestFrom(balls.back(), {});
        EXPECT_LE(far, 1.5f * kBallRadius);
        EXPECT_GE(far, 0.9f * kBallRadius);
        Bounds b = boundsOf(balls.back());
        EXPECT_LE(((b.min + b.max) * 0.5f).length(), 0.05f * kBallRadius) << "off centre";
    }
    // Compares positions exactly and in order; normals and indices play no part. Different vertex
    // counts already settle it.
    auto same = [](const Mesh& a, const Mesh& b) {
        if (a.vertices.size() != b.vertices.size()) return false;
        for (std::size_t i = 0; i < a.vertices.size(); ++i)
            if (!(a.vertices[i].position == b.vertices[i].position)) return false;
        return true;
    };
    // Starting b after a visits each pair once and never compares a ball with itself.
    for (int a = 0; a < render::kBallShapeCount; ++a)
        for (int b = a + 1; b < render::kBallShapeCount; ++b)
            EXPECT_FALSE(same(balls[a], balls[b])) << a << " " << b;
}

TEST(MeshFactory, QuadsCoverTheirSquareFacingTheCamera) {
    for (auto [name, mesh, half] : {std::tuple{"backgroundQuad", MeshFactory::backgroundQuad(), 1.0f},
                                    std::tuple{"glowQuad", MeshFactory::glowQuad(), 0.5f}}) {
        SCOPED_TRACE(name);
        Bounds b = boundsOf(mesh);
        EXPECT_EQ(b.min, (Vec3{-half, -half, 0}));
        EXPECT_EQ(b.max, (Vec3{half, half, 0}));
        for (const auto& v : mesh.vertices) {
            EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
            // Maps the square to 0 to 1 with v growing upwards: for a half size of 1, x = -1 gives
            // 0 and x = 1 gives 1.
            EXPECT_FLOAT_EQ(v.u, v.position.x / (2 * half) + 0.5f);
            EXPECT_FLOAT_EQ(v.v, v.position.y / (2 * half) + 0.5f);
        }
        double area = 0;
        // The z of a face normal is twice the signed area, so a triangle facing away would
        // subtract. The sums must be 4 for the background and 1 for the glow.
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t) area += faceNormal(mesh, t).z / 2;
        EXPECT_FLOAT_EQ(float(area), 4 * half * half);
    }
}

}  // namespace
