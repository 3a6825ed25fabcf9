/*
 * Draws shapes and text into a float RGB buffer and saves it as a PNG. The shapes work out which
 * pixels they touch and how much of each they cover, then hand every pixel to blend, the one place
 * that mixes colours and clips. Later drawing therefore lies over earlier drawing, and callers
 * paint from back to front. Values become bytes only when the picture is written.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>

#include "render/capture/PngWriter.h"
#include "render/text/FontAtlas.h"

// Sizes below 1 are raised to 1, so the buffer is never empty. rgb_ is sized from width_ and
// height_, which must stay declared before it. The background's alpha is ignored, since the
// picture is opaque.
Canvas::Canvas(int width, int height, engine::Color background)
    : width_(std::max(1, width)), height_(std::max(1, height)), rgb_(size_t(width_) * size_t(height_) * 3) {
    for (size_t i = 0; i < rgb_.size(); i += 3) {
        rgb_[i] = background.r;
        rgb_[i + 1] = background.g;
        rgb_[i + 2] = background.b;
    }
}

// Alpha tells the two cases apart: 0 outside the picture, 1 for a real pixel.
engine::Color Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const float* p = &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    return {p[0], p[1], p[2], 1};
}

void Canvas::blend(int x, int y, engine::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    float* p = &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    // Moves each channel towards the colour by the share a: 1.0 under a colour of 0.2 at a = 0.5
    // becomes 0.6.
    p[0] += (c.r - p[0]) * a;
    p[1] += (c.g - p[1]) * a;
    p[2] += (c.b - p[2]) * a;
}

void Canvas::fillRect(float x, float y, float w, float h, engine::Color c) {
    // Rounds both edges rather than the size, so rectangles that share an edge neither overlap nor
    // leave a gap: x = 0.4, w = 10.2 fills columns 0 to 10, and a neighbour starting at 10.6
    // begins at column 11.
    int x0 = std::max(0, int(std::lround(x))), y0 = std::max(0, int(std::lround(y)));
    int x1 = std::min(width_, int(std::lround(x + w))), y1 = std::min(height_, int(std::lround(y + h)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) blend(px, py, c, 1);
}

// The border grows inward from the rectangle's edge, so the outer size stays w by h.
void Canvas::frameRect(float x, float y, float w, float h, engine::Color c, float t) {
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    fillRect(x, y, t, h, c);
    fillRect(x + w - t, y, t, h, c);
}

void Canvas::line(float x0, float y0, float x1, float y1, engine::Color c, float thickness) {
    // Coverage by the distance of each pixel's centre to the segment: smooth at any slope.
    float half = thickness * 0.5f;
    // The extra pixel on each side leaves room for the soft edge.
    int minX = int(std::floor(std::min(x0, x1) - half - 1)), maxX = int(std::ceil(std::max(x0, x1) + half + 1));
    int minY = int(std::floor(std::min(y0, y1) - half - 1)), maxY = int(std::ceil(std::max(y0, y1) + half + 1));
    float dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    for (int py = std::max(0, minY); py <= std::min(height_ - 1, maxY); ++py)
        for (int px = std::max(0, minX); px <= std::min(width_ - 1, maxX); ++px) {
            float cx = float(px) + 0.5f, cy = float(py) + 0.5f;
            // t is the nearest point along the segment, 0 at the start and 1 at the end. Clamping
            // it rounds the ends, and a segment of no length becomes a dot instead of dividing by
            // zero.
            float t = length2 > 0 ? std::clamp(((cx - x0) * dx + (cy - y0) * dy) / length2, 0.0f, 1.0f) : 0;
            float ex = cx - (x0 + t * dx), ey = cy - (y0 + t * dy);
            float distance = std::sqrt(ex * ex + ey * ey);
            // Coverage falls from 1 to 0 over one pixel around the edge. With thickness 1, a
            // horizontal line at y = 10.5 fills row 10 fully, while at y = 10 it covers rows 9 and
            // 10 by half each.
            blend(px, py, c, std::clamp(half + 0.5f - distance, 0.0f, 1.0f));
        }
}

void Canvas::disc(float cx, float cy, float radius, engine::Color c) {
    for (int py = std::max(0, int(cy - radius - 1)); py <= std::min(height_ - 1, int(cy + radius + 1)); ++py)
        for (int px = std::max(0, int(cx - radius - 1)); px <= std::min(width_ - 1, int(cx + radius + 1)); ++px) {
            float ex = float(px) + 0.5f - cx, ey = float(py) + 0.5f - cy;
            blend(px, py, c, std::clamp(radius + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f));
        }
}

void Canvas::triangle(float x0, float y0, float x1, float y1, float x2, float y2, engine::Color c) {
    // Twice the signed area of a triangle: its sign tells on which side of the line a-b the point
    // p lies.
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    int minX = std::max(0, int(std::min({x0, x1, x2}))), maxX = std::min(width_ - 1, int(std::max({x0, x1, x2})));
    int minY = std::max(0, int(std::min({y0, y1, y2}))), maxY = std::min(height_ - 1, int(std::max({y0, y1, y2})));
    for (int py = minY; py <= maxY; ++py)
        for (int px = minX; px <= maxX; ++px) {
            float cx = float(px) + 0.5f, cy = float(py) + 0.5f;
            // Dividing by the whole area cancels the sign of the winding, so corners may come in
            // either order. For (0,0), (4,0), (0,4) the area is 16 and pixel (0,0) gets the
            // weights 0.75, 0.125 and 0.125: inside. Edges are hard, without partial coverage.
            float w0 = edge(x1, y1, x2, y2, cx, cy) / area, w1 = edge(x2, y2, x0, y0, cx, cy) / area,
                  w2 = edge(x0, y0, x1, y1, cx, cy) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) blend(px, py, c, 1);
        }
}

float Canvas::text(const render::FontAtlas& font, float x, float y, std::string_view utf8, engine::Color c) {
    render::TextLayout layout = font.layout(utf8);
    const auto& atlas = font.pixels();
    for (const render::GlyphQuad& q : layout.quads) {
        // Glyphs are copied from the atlas pixel for pixel, never scaled. Positions are rounded to
        // whole pixels so the glyphs stay sharp, and the atlas byte (0 to 255) serves as coverage.
        int w = int(std::lround(q.x1 - q.x0)), h = int(std::lround(q.y1 - q.y0));
        int ax = int(std::lround(q.u0 * float(font.width()))), ay = int(std::lround(q.v0 * float(font.height())));
        int ox = int(std::lround(x + q.x0)), oy = int(std::lround(y + q.y0));
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx) {
                int sx = ax + gx, sy = ay + gy;
                if (sx < 0 || sy < 0 || sx >= font.width() || sy >= font.height()) continue;
                float coverage = float(atlas[size_t(sy) * size_t(font.width()) + size_t(sx)]) / 255.0f;
                if (coverage > 0) blend(ox + gx, oy + gy, c, coverage);
            }
    }
    return layout.width;
}

// Uses the same layout as text(), so a label centred or right-aligned by this width lands where
// text() draws it.
float Canvas::textWidth(const render::FontAtlas& font, std::string_view utf8) { return font.layout(utf8).width; }

void Canvas::writePng(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    for (size_t i = 0, j = 0; i < rgb_.size(); i += 3, j += 4) {
        // Clamped first, since drawing doesn't limit the colours and a value past 1 would wrap in
        // a byte. 0.5 becomes 128.
        for (size_t k = 0; k < 3; ++k) rgba[j + k] = std::uint8_t(std::lround(std::clamp(rgb_[i + k], 0.0f, 1.0f) * 255));
        rgba[j + 3] = 255;
    }
    render::PngWriter::write(path, width_, height_, rgba, false);
}
