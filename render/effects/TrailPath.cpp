/*
 * Keeps timed samples of a moving head, oldest first, and turns them into a strip of triangles.
 * update() adds or moves the newest sample and drops expired ones; buildRibbon() only reads them.
 */
#include "render/effects/TrailPath.h"

#include <algorithm>

namespace render {

using engine::Vec3;

void TrailPath::update(double now, const Vec3& head, float lifetime) {
    if (!points_.empty() && (head - points_.back().position).length() > kJump) points_.clear();
    // The newest point follows the head; a new one is kept once the head has moved on.
    if (points_.size() >= 2 && (points_[points_.size() - 2].position - head).length() < kMinStep) {
        points_.back() = {head, now};
    } else {
        points_.push_back({head, now});
    }
    while (!points_.empty() && now - points_.front().time > lifetime) points_.pop_front();
}

void TrailPath::buildRibbon(double now, float lifetime, float width, const engine::Color& color, const Vec3& viewer,
                            std::vector<Vertex>& out) const {
    if (points_.size() < 2 || lifetime <= 0) return;
    std::vector<Vertex> left, right;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vec3& p = points_[i].position;
        // Runs from the previous to the next point; at the ends the clamped index makes it
        // one-sided.
        Vec3 tangent = points_[std::min(i + 1, points_.size() - 1)].position - points_[i > 0 ? i - 1 : 0].position;
        Vec3 side = Vec3::cross(tangent, viewer - p).normalized();
        float life = std::clamp(1 - float(now - points_[i].time) / lifetime, 0.0f, 1.0f);
        float half = width * 0.5f * life;
        float alpha = color.a * life;
        engine::Color c{color.r * alpha, color.g * alpha, color.b * alpha, alpha};
        left.push_back({p - side * half, c});
        right.push_back({p + side * half, c});
    }
    for (std::size_t i = 0; i + 1 < left.size(); ++i) {
        // Two triangles per pair of neighbours: 3 points give 12 vertices.
        out.insert(out.end(), {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
    }
}

}  // namespace render
