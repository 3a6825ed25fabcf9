#pragma once
#include <deque>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace render {

// The recent path of an object with a trail, and the ribbon drawn along it: full width and
// colour at the head, narrowing and fading to nothing at the oldest point.
class TrailPath {
public:
    static constexpr float kMinStep = 0.03f;  // world units between kept points
    static constexpr float kJump = 1.5f;      // a longer move in one frame is a teleport, not a path

    struct Point {
        engine::Vec3 position;
        double time;
    };
    struct Vertex {
        engine::Vec3 position;
        engine::Color color;  // premultiplied
    };

    void update(double now, const engine::Vec3& head, float lifetime);
    void clear() { points_.clear(); }
    // Triangles facing `viewer`, appended to `out`.
    void buildRibbon(double now, float lifetime, float width, const engine::Color& color, const engine::Vec3& viewer,
                     std::vector<Vertex>& out) const;
    const std::deque<Point>& points() const { return points_; }

private:
    std::deque<Point> points_;
};

}  // namespace render
