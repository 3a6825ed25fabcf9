/*
 * Draws small white icons by evaluating a distance function at each pixel's centre and turning the
 * distance into alpha. Primitives give signed distances, and the table's entries combine them: min
 * joins two shapes, max intersects them, and max with a negated distance cuts one out of the
 * other. The lookups and the drawing all read that one table, which is built on first use and not
 * changed afterwards. Distances are in shape units, so an icon keeps its form at any size and only
 * the width of its soft edge follows the pixel.
 */
#include "render/picture/SpritePicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace render {
namespace {

// Signed distances in a square of [-1, 1] a side, y up; negative inside.
using Shape = std::function<float(float x, float y)>;

float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
// Half extents hw and hh include the rounding: the box is shrunk by `round`, then grown back by
// it, which rounds the corners without moving the sides. With hw 0.17 and round 0.08 the core is
// 0.09 wide each way and the side still lies at 0.17. `round` must not exceed either half extent.
float box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
    float dx = std::fabs(x - cx) - hw + round, dy = std::fabs(y - cy) - hh + round;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}
// A line with round ends of radius r. Clamping t picks the nearest point between the two ends;
// they must differ, since t divides by the squared length.
float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}
// A convex polygon, corners counter-clockwise.
float polygon(float x, float y, const std::vector<std::pair<float, float>>& c) {
    // The largest of the signed distances to the edge lines, with (by - ay, ax - bx) pointing
    // outward only for counter-clockwise corners; the other order would turn the shape inside out.
    // Beyond a corner this is less than the true distance, so subtracting a constant moves the
    // sides out but keeps the corners sharp.
    float d = -1e9f;
    for (std::size_t i = 0; i < c.size(); ++i) {
        auto [ax, ay] = c[i];
        auto [bx, by] = c[(i + 1) % c.size()];
        float nx = by - ay, ny = ax - bx, len = std::hypot(nx, ny);
        d = std::max(d, ((x - ax) * nx + (y - ay) * ny) / len);
    }
    return d;
}
// Folds the angle, measured from straight up, into one sector around a tip, then moves the rim
// linearly from `outer` at the tip (t = 0) to `inner` in the valley (t = 1). With 5 points a
// sector is 72 degrees: 50 degrees folds to -22, so t is 0.61. The result is the gap along the
// radius, not the shortest distance to the outline.
float star(float x, float y, float outer, float inner, int points) {
    float angle = std::atan2(x, y), r = std::hypot(x, y);
    float sector = 2 * std::numbers::pi_v<float> / float(points);
    float a = std::fmod(std::fabs(angle) + sector * 0.5f, sector) - sector * 0.5f;
    float t = std::fabs(a) / (sector * 0.5f);
    return r - (outer + (inner - outer) * t);
}

// The transparent std::less<> lets a string_view be looked up without building a std::string.
const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"circle", [](float x, float y) { return circle(x, y, 0, 0, 0.9f); }},
        {"ring", [](float x, float y) { return std::fabs(circle(x, y, 0, 0, 0.75f)) - 0.15f; }},
        {"star", [](float x, float y) { return star(x, y + 0.05f, 0.95f, 0.42f, 5); }},
        {"diamond",
         [](float x, float y) {
             return polygon(x, y, {{0, -0.85f}, {0.85f, 0.3f}, {0.45f, 0.7f}, {-0.45f, 0.7f}, {-0.85f, 0.3f}});
         }},
        {"heart",
         [](float x, float y) {
             float lobes = std::min(circle(x, y, -0.38f, 0.3f, 0.45f), circle(x, y, 0.38f, 0.3f, 0.45f));
             // The lobes cross at about y = 0.54 on the axis, so the polygon's top corner at 0.4
             // stays below the notch.
             return std::min(lobes, polygon(x, y, {{-0.8f, 0.15f}, {0, -0.85f}, {0.8f, 0.15f}, {0, 0.4f}}));
         }},
        {"play", [](float x, float y) { return polygon(x, y, {{-0.5f, -0.75f}, {0.8f, 0}, {-0.5f, 0.75f}}) - 0.05f; }},
        {"pause",
         [](float x, float y) {
             return std::min(box(x, y, -0.35f, 0, 0.17f, 0.7f, 0.08f), box(x, y, 0.35f, 0, 0.17f, 0.7f, 0.08f));
         }},
        {"close",
         [](float x, float y) {
             return std::min(segment(x, y, -0.6f, -0.6f, 0.6f, 0.6f, 0.14f), segment(x, y, -0.6f, 0.6f, 0.6f, -0.6f, 0.14f));
         }},
        {"check",
         [](float x, float y) {
             return std::min(segment(x, y, -0.65f, 0, -0.2f, -0.5f, 0.14f), segment(x, y, -0.2f, -0.5f, 0.7f, 0.55f, 0.14f));
         }},
        {"back",
         [](float x, float y) {
             float arrow = std::min(segment(x, y, -0.6f, 0, 0, 0.6f, 0.14f), segment(x, y, -0.6f, 0, 0, -0.6f, 0.14f));
             return std::min(arrow, segment(x, y, -0.55f, 0, 0.7f, 0, 0.14f));
         }},
        {"home",
         [](float x, float y) {
             float roof = polygon(x, y, {{-0.9f, 0.05f}, {0.9f, 0.05f}, {0, 0.85f}});
             float walls = box(x, y, 0, -0.35f, 0.6f, 0.45f, 0.05f);
             float door = box(x, y, 0, -0.5f, 0.16f, 0.3f);
             // Door and walls both end at y = -0.8, so the cut is open at the bottom.
             return std::max(std::min(roof, walls), -door);
         }},
        {"lock",
         [](float x, float y) {
             // The second term keeps only the ring above y = 0.1, the top of the body.
             float shackle = std::max(std::fabs(circle(x, y, 0, 0.2f, 0.42f)) - 0.12f, -y + 0.1f);
             float body = box(x, y, 0, -0.35f, 0.62f, 0.45f, 0.1f);
             float hole = circle(x, y, 0, -0.3f, 0.12f);
             return std::max(std::min(std::min(shackle, body), segment(x, y, -0.42f, 0.1f, -0.42f, 0.2f, 0.12f)), -hole);
         }},
        {"video",
         [](float x, float y) {
             float body = box(x, y, -0.2f, 0, 0.55f, 0.45f, 0.12f);
             float lens = polygon(x, y, {{0.35f, 0}, {0.9f, -0.45f}, {0.9f, 0.45f}});
             return std::min(body, lens);
         }},
        {"sound",
         [](float x, float y) {
             float speaker = std::min(box(x, y, -0.6f, 0, 0.2f, 0.3f),
                                      polygon(x, y, {{-0.4f, -0.3f}, {0.1f, -0.75f}, {0.1f, 0.75f}, {-0.4f, 0.3f}}));
             float wave = std::max(std::fabs(circle(x, y, 0.05f, 0, 0.65f)) - 0.08f, -(x - 0.3f));
             return std::min(speaker, std::max(wave, std::fabs(y) - 0.55f));
         }},
        {"music",
         [](float x, float y) {
             float heads = std::min(circle(x, y, -0.42f, -0.5f, 0.26f), circle(x, y, 0.5f, -0.35f, 0.26f));
             float stems = std::min(box(x, y, -0.22f, 0.05f, 0.07f, 0.55f), box(x, y, 0.7f, 0.2f, 0.07f, 0.55f));
             float beam = polygon(x, y, {{-0.29f, 0.45f}, {0.77f, 0.6f}, {0.77f, 0.85f}, {-0.29f, 0.7f}});
             return std::min({heads, stems, beam});
         }},
        {"leaderboard",
         [](float x, float y) {
             // The three bars share a base at y = -0.75; only their tops differ.
             return std::min({box(x, y, -0.55f, -0.35f, 0.22f, 0.4f, 0.05f), box(x, y, 0, -0.1f, 0.22f, 0.65f, 0.05f),
                              box(x, y, 0.55f, -0.5f, 0.22f, 0.25f, 0.05f)});
         }},
        {"share",
         [](float x, float y) {
             float dots = std::min({circle(x, y, -0.55f, 0, 0.25f), circle(x, y, 0.55f, 0.55f, 0.25f),
                                    circle(x, y, 0.55f, -0.55f, 0.25f)});
             float links = std::min(segment(x, y, -0.55f, 0, 0.55f, 0.55f, 0.08f), segment(x, y, -0.55f, 0, 0.55f, -0.55f, 0.08f));
             return std::min(dots, links);
         }},
        {"settings",
         [](float x, float y) {
             float gear = std::max(star(x, y, 0.95f, 0.7f, 8), -circle(x, y, 0, 0, 0.3f));
             // The hole is cut after the solid disc is joined, which would otherwise fill it.
             return std::max(std::min(gear, circle(x, y, 0, 0, 0.7f)), -circle(x, y, 0, 0, 0.3f));
         }},
        {"gift",
         [](float x, float y) {
             float boxes = std::min(box(x, y, 0, -0.3f, 0.7f, 0.5f, 0.05f), box(x, y, 0, 0.3f, 0.85f, 0.17f, 0.05f));
             float slit = box(x, y, 0, -0.1f, 0.06f, 0.8f);  // the ribbon shows as a slit
             float bows = std::min(circle(x, y, -0.25f, 0.65f, 0.2f), circle(x, y, 0.25f, 0.65f, 0.2f));
             // The slit is cut before the bows are joined, as it would shave their inner edges.
             return std::min(std::max(boxes, -slit), bows);
         }},
        {"camera",
         [](float x, float y) {
             float body = std::min(box(x, y, 0, -0.15f, 0.85f, 0.55f, 0.12f), box(x, y, -0.15f, 0.45f, 0.3f, 0.15f, 0.05f));
             float lens = std::fabs(circle(x, y, 0, -0.15f, 0.32f)) - 0.08f;
             return std::max(body, -lens);
         }},
        {"hand",  // pointing up, the index finger raised over the folded ones
         [](float x, float y) {
             float finger = segment(x, y, -0.22f, -0.1f, -0.22f, 0.78f, 0.17f);
             float folded = segment(x, y, 0.08f, 0.02f, 0.52f, 0.02f, 0.16f);
             float palm = box(x, y, 0.12f, -0.42f, 0.52f, 0.45f, 0.22f);
             float thumb = segment(x, y, -0.42f, -0.42f, -0.78f, -0.02f, 0.14f);
             return std::min({finger, folded, palm, thumb});
         }},
        {"store",
         [](float x, float y) {
             float bag = box(x, y, 0, -0.25f, 0.7f, 0.6f, 0.12f);
             // Keeps the upper half of the ring, which starts at the bag's top, y = 0.35.
             float handle = std::max(std::fabs(circle(x, y, 0, 0.35f, 0.35f)) - 0.09f, -(y - 0.35f));
             return std::min(bag, handle);
         }},
    };
    return table;
}

}  // namespace

const std::vector<std::string_view>& SpritePicture::names() {
    // The views point into the keys of the static table, so they stay valid; the order is the
    // map's sorted one.
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, shape] : shapes()) out.push_back(name);
        return out;
    }();
    return list;
}

bool SpritePicture::has(std::string_view name) {
    return shapes().find(name) != shapes().end();
}

// An unknown name or a size of zero or less gives a picture of width and height 0.
Picture SpritePicture::make(std::string_view name, int size) {
    auto found = shapes().find(name);
    if (found == shapes().end() || size <= 0) return {};
    Picture picture(size, size);
    const float pixel = 2.0f / float(size);
    for (int y = 0; y < size; ++y) {
        // Rows run from the top while shapes have y up, hence the flip; the half samples the
        // pixel's centre.
        float sy = 1 - (float(y) + 0.5f) * pixel;
        for (int x = 0; x < size; ++x) {
            float sx = (float(x) + 0.5f) * pixel - 1;
            float d = found->second(sx, sy);
            // Alpha fades over one pixel centred on the outline: 0.5 on it, full half a pixel
            // inside, none half a pixel outside. At size 128 a pixel is 0.015625, so d = 0.0039
            // gives about 0.25, stored as 64.
            float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            std::uint8_t* px = picture.at(x, y);
            // Transparent pixels are white too, so blending neighbouring pixels when scaling
            // brings no dark fringe into the edge.
            px[0] = px[1] = px[2] = 255;
            px[3] = std::uint8_t(coverage * 255 + 0.5f);
        }
    }
    return picture;
}

}  // namespace render
