#pragma once

// Shapes of the tower and the ball, shared by the colliders the scene builds and the meshes the
// renderer generates, so that what the player sees is what the ball touches.
// Angles: a slot spans [0, 30) degrees about the vertical axis, measured from +z towards +x;
// Euler y = 30 * i turns it to slot i.
namespace geometry {

constexpr float kSlotDegrees = 30.0f;

// Sector pieces: an annular slab centred on the floor's height.
constexpr float kRingInner = 0.3f;
constexpr float kRingOuter = 1.25f;
constexpr float kSlabHalfHeight = 0.1f;

// The column: one segment per four floors, its top at floor 4k's slab top.
constexpr float kColumnRadius = 0.3f;
constexpr float kColumnSegmentHeight = 4.0f;

// Vertical guard: a radial wall across the middle of its piece (before its (1, 0.5, 1) scale).
constexpr float kGuardHalfThickness = 0.05f;
constexpr float kGuardBottom = 0.1f;
constexpr float kGuardTop = 1.1f;

// Items float over the ring on the ball's radius, at angle 0 of their own frame.
constexpr float kItemRadialPos = 0.7f;
constexpr float kItemHeight = 0.3f;
constexpr float kItemSize = 0.14f;

// Target floor: a full disc.
constexpr float kTargetRadius = 1.25f;
constexpr float kTargetHalfHeight = 0.1f;

// The ball stands 0.7 in front of the tower's axis.
constexpr float kBallRadius = 0.15f;
constexpr float kBallFrontZ = 0.7f;

}  // namespace geometry
