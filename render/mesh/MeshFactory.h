#pragma once
#include <array>
#include <cstddef>

#include "render/mesh/BallShape.h"
#include "render/mesh/Mesh.h"

namespace render {

// The game's meshes, made in code from the tower's dimensions (content/TowerGeometry.h), so the
// shapes drawn are the shapes the ball collides with. Each mesh is in its object's local frame.
class MeshFactory {
public:
    static constexpr int kSectorSegments = 8;  // over 30 degrees: the outer wall reads as round
    static constexpr int kDiscSegments = 48;   // target floor
    static constexpr int kColumnSegments = 32;
    static constexpr float kDeadlyToothDepth = 0.06f;  // how far the deadly piece's ridges dip

    // Annular slab over slot angles [0, 30] degrees. Its last indices are its two end walls,
    // kEndWallIndices each: first the wall at bearing 0, then the one at the slot's far edge.
    static Mesh sectorPiece();
    // The same footprint and height, its top cut into radial ridges so it reads as dangerous.
    // Its end walls close its indices the same way.
    static Mesh deadlyPiece();
    static constexpr std::size_t kEndWallIndices = 6;
    // Two points on a slot's radial edge, at bearing 0 or at the far edge: two pieces stand side
    // by side, each end wall hidden inside the other piece, where one's far edge points are the
    // other's near edge points in world space.
    static std::array<engine::Vec3, 2> slotEdge(bool farEdge);
    // A radial wall along +z; its object turns it to the middle of the slot.
    static Mesh guard();
    // Items float at (0, kItemHeight, kItemRadialPos) and fit within kItemSize of that point.
    static Mesh powerItem();    // a downward arrow: the ball drops faster
    static Mesh diamondItem();  // a cut gem
    static Mesh targetFloor();
    // From the slab top down one segment's height.
    static Mesh columnSegment();
    // Covers normalised device coordinates [-1, 1] on z = 0, uv 0 to 1.
    static Mesh backgroundQuad();
    // A unit square centred on the origin facing +z, for billboards.
    static Mesh glowQuad();
    // Centred on the origin, about the size of a ball of kBallRadius.
    static Mesh ball(BallShape shape);
};

}  // namespace render
