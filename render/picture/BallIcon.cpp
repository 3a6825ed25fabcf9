/*
 * Rasterises a ball mesh in software into an opaque square icon. draw() fits the mesh to the icon
 * by its widest corner, projects it straight along z and tests each triangle against a grid three
 * times finer than the pixels. shade() lights the samples that pass; depth, lit and covered
 * describe the same sample at the same index. A last pass averages the nine samples of each pixel,
 * with the background colour where the mesh left none.
 */
#include "render/picture/BallIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/scene/SceneLight.h"

namespace render {
namespace {

using engine::Vec3;

constexpr int kSamples = 3;  // per side of each pixel, for smooth edges

// The renderer's lit colour for a surface normal, seen from the front (+z).
Vec3 shade(Vec3 n, engine::Color color) {
    const Vec3 l = sceneLightDirection();
    const Vec3 v{0, 0, 1};
    const Surface s = surfaceOf("ball");
    const float diffuse = std::max(Vec3::dot(n, l), 0.0f);
    const float sky = 0.5f + 0.5f * n.y;
    // The highlight uses the direction halfway between light and viewer; n must have unit length.
    const float specular = std::pow(std::max(Vec3::dot(n, (l + v).normalized()), 0.0f), s.shininess) * s.specular;
    // Zero where the surface faces the viewer, strongest at the outline, where n.z nears 0.
    const float rim = std::pow(1.0f - std::max(Vec3::dot(n, v), 0.0f), 3.0f) * s.rim;
    const float light = 0.36f + 0.2f * sky + 0.58f * diffuse;
    // Can exceed 1; draw() clamps only after averaging.
    return {color.r * light + specular + rim, color.g * light + specular + rim, color.b * light + specular + rim};
}

// Twice the signed area of triangle a, b, p: the sign tells which side of the line p is on, and 0
// means on it.
float edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

Picture BallIcon::draw(const Mesh& ball, engine::Color color, engine::Color background, int size, float fill) {
    Picture icon(size, size);
    float radius = 0;
    for (const Vertex& v : ball.vertices) radius = std::max(radius, std::hypot(v.position.x, v.position.y));
    const int n = size * kSamples;
    // With size 100 and fill 0.62, n is 300 and the radius becomes 93 samples, so the ball is 62
    // pixels wide. A mesh with no width gets scale 0, its triangles are skipped below and only
    // background remains.
    const float scale = radius > 0 ? fill * 0.5f * float(n) / radius : 0;
    const float centre = 0.5f * float(n);

    // Fine samples: depth (nearest wins) and the lit colour.
    std::vector<float> depth(std::size_t(n) * std::size_t(n), -1e30f);
    std::vector<Vec3> lit(depth.size());
    std::vector<bool> covered(depth.size(), false);
    for (std::size_t t = 0; t + 2 < ball.indices.size(); t += 3) {
        const Vertex* corner[3] = {&ball.vertices[ball.indices[t]], &ball.vertices[ball.indices[t + 1]],
                                   &ball.vertices[ball.indices[t + 2]]};
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = centre + corner[k]->position.x * scale;
            y[k] = centre - corner[k]->position.y * scale;  // pictures are top row first
        }
        const float area = edge(x[0], y[0], x[1], y[1], x[2], y[2]);
        // A triangle seen edge-on covers nothing, and its area would divide by zero below.
        if (std::abs(area) < 1e-9f) continue;
        const int x0 = std::max(0, int(std::floor(std::min({x[0], x[1], x[2]}))));
        const int x1 = std::min(n - 1, int(std::ceil(std::max({x[0], x[1], x[2]}))));
        const int y0 = std::max(0, int(std::floor(std::min({y[0], y[1], y[2]}))));
        const int y1 = std::min(n - 1, int(std::ceil(std::max({y[0], y[1], y[2]}))));
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                const float cx = float(px) + 0.5f, cy = float(py) + 0.5f;
                // Dividing by the signed area makes the weights positive inside for either
                // winding, so it is the normal, not the winding, that tells a back face.
                const float w0 = edge(x[1], y[1], x[2], y[2], cx, cy) / area;
                const float w1 = edge(x[2], y[2], x[0], y[0], cx, cy) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * corner[0]->position.z + w1 * corner[1]->position.z + w2 * corner[2]->position.z;
                const std::size_t i = std::size_t(py) * std::size_t(n) + std::size_t(px);
                // Larger z is nearer the viewer; on a tie the earlier triangle stays.
                if (z <= depth[i]) continue;
                const Vec3 normal =
                    (corner[0]->normal * w0 + corner[1]->normal * w1 + corner[2]->normal * w2).normalized();
                // Tested before depth is written, so a rejected sample can't hide a front one.
                if (normal.z < 0) continue;  // a back face
                depth[i] = z;
                lit[i] = shade(normal, color);
                covered[i] = true;
            }
        }
    }

    // Each pixel the average of its samples over the background.
    const float perPixel = float(kSamples * kSamples);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Vec3 sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const std::size_t i =
                        std::size_t(py * kSamples + sy) * std::size_t(n) + std::size_t(px * kSamples + sx);
                    sum += covered[i] ? lit[i] : Vec3{background.r, background.g, background.b};
                }
            std::uint8_t* out = icon.at(px, py);
            const float channel[3] = {sum.x / perPixel, sum.y / perPixel, sum.z / perPixel};
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t(std::lround(std::clamp(channel[c], 0.0f, 1.0f) * 255.0f));
            out[3] = 255;
        }
    }
    return icon;
}

}  // namespace render
