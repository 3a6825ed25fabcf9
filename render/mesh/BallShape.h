#pragma once

namespace render {

// The shapes of the store's balls, each distinct at a glance.
enum class BallShape {
    Sphere,
    RoundedCube,
    Icosahedron,
    Octahedron,
    Star,
    Torus,
    Capsule,
    Dodecahedron,
};

constexpr int kBallShapeCount = 8;

}  // namespace render
