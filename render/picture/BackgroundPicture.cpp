#include "render/picture/BackgroundPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace render {
namespace {

using engine::Color;

Color hex(unsigned rgb) {
    return Color::from8bit(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

std::uint32_t hashName(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

// A small fixed sequence from the name, so a picture is the same every run.
struct Sequence {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
};

Color pastel(float hue, float lightness) {
    float r = 0.5f + 0.5f * std::cos(6.2832f * (hue + 0.0f));
    float g = 0.5f + 0.5f * std::cos(6.2832f * (hue + 0.333f));
    float b = 0.5f + 0.5f * std::cos(6.2832f * (hue + 0.667f));
    return mix({r, g, b, 1}, {1, 1, 1, 1}, lightness);
}

}  // namespace

BackgroundPicture::Palette BackgroundPicture::palette(std::string_view name) {
    if (name == "bg_dawn") return {hex(0xB9A7F0), hex(0xFFC2D4), hex(0xFFE6C7), hex(0xFFF4E0)};
    if (name == "bg_lagoon") return {hex(0x5CCBF2), hex(0xA8EEE6), hex(0xE9FFF9), hex(0xFFFFFF)};
    if (name == "bg_dusk") return {hex(0x6A5AA8), hex(0xD17A9A), hex(0xFBC29A), hex(0xFFE2B8)};
    if (name == "bg_mint") return {hex(0x8FE3CF), hex(0xD4F8EC), hex(0xF7FFF9), hex(0xFFFFFF)};
    if (name == "bg_sand") return {hex(0x8CCBF5), hex(0xFFE4BD), hex(0xF5C596), hex(0xFFF6E3)};
    Sequence s{hashName(name)};
    float hue = s.next();
    return {pastel(hue, 0.35f), pastel(hue + 0.12f, 0.6f), pastel(hue + 0.22f, 0.8f), {1, 1, 1, 1}};
}

Picture BackgroundPicture::make(std::string_view name, int width, int height) {
    Picture picture(std::max(width, 1), std::max(height, 1));
    const Palette p = palette(name);
    Sequence s{hashName(name) ^ 0x9E3779B9u};
    struct Bokeh {
        float x, y, r, strength;
    };
    Bokeh circles[9];
    for (Bokeh& b : circles) b = {s.next(), s.next(), 0.06f + 0.16f * s.next(), 0.08f + 0.12f * s.next()};
    const float sunX = 0.2f + 0.6f * s.next(), sunY = 0.12f + 0.1f * s.next();
    const float aspect = float(picture.height) / float(picture.width);

    const int w = picture.width, h = picture.height;
    auto uOf = [&](int x) { return (float(x) + 0.5f) / float(w); };
    auto vOf = [&](int y) { return (float(y) + 0.5f) / float(h); };  // 0 at the top

    struct Span {
        int x0, x1, y0, y1;
    };
    Span spans[9];
    for (int i = 0; i < 9; ++i) {
        const Bokeh& b = circles[i];
        // A pixel of margin on each side: the box is generous, the rim test decides.
        spans[i] = {std::max(0, int(std::floor((b.x - b.r) * float(w))) - 1),
                    std::min(w - 1, int(std::ceil((b.x + b.r) * float(w))) + 1),
                    std::max(0, int(std::floor((b.y - b.r / aspect) * float(h))) - 1),
                    std::min(h - 1, int(std::ceil((b.y + b.r / aspect) * float(h))) + 1)};
    }
    // One row at a time: sky and sun, then each circle only over the pixels it can reach (outside
    // its rim it mixes in nothing, so the picture is the same as shading every pixel with all).
    std::vector<Color> row(static_cast<std::size_t>(w));
    // The sun's glow falls off the same way across and down: one exponential per column and row.
    std::vector<float> sunAcross(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        float dx = uOf(x) - sunX;
        sunAcross[std::size_t(x)] = std::exp(-dx * dx * 9.0f);
    }
    for (int y = 0; y < h; ++y) {
        float v = vOf(y);
        Color sky = v < 0.5f ? mix(p.top, p.middle, v * 2) : mix(p.middle, p.bottom, v * 2 - 1);
        float dy = (v - sunY) * aspect;
        float sunDown = std::exp(-dy * dy * 9.0f);
        for (int x = 0; x < w; ++x) row[std::size_t(x)] = mix(sky, p.glow, 0.75f * sunAcross[std::size_t(x)] * sunDown);
        for (int i = 0; i < 9; ++i) {
            const Bokeh& b = circles[i];
            const Span& span = spans[i];
            if (y < span.y0 || y > span.y1) continue;
            float by = (v - b.y) * aspect;
            for (int x = span.x0; x <= span.x1; ++x) {
                float bx = uOf(x) - b.x;
                float d = std::sqrt(bx * bx + by * by) / b.r;
                float edge = std::clamp((1 - d) * 6, 0.0f, 1.0f);  // soft but round
                if (edge <= 0) continue;
                Color& c = row[std::size_t(x)];
                c = mix(c, {1, 1, 1, 1}, b.strength * edge);
            }
        }
        for (int x = 0; x < w; ++x) {
            const Color& c = row[std::size_t(x)];
            // A touch of noise keeps the gradient from banding on large screens.
            float noise = (float((x * 73 + y * 151) % 17) / 16.0f - 0.5f) / 255.0f;
            std::uint8_t* px = picture.at(x, y);
            px[0] = std::uint8_t(std::clamp(c.r + noise, 0.0f, 1.0f) * 255 + 0.5f);
            px[1] = std::uint8_t(std::clamp(c.g + noise, 0.0f, 1.0f) * 255 + 0.5f);
            px[2] = std::uint8_t(std::clamp(c.b + noise, 0.0f, 1.0f) * 255 + 0.5f);
            px[3] = 255;
        }
    }
    return picture;
}

}  // namespace render
