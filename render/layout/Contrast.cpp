/*
 * Weighs the linear light of a colour's channels into one luminance and compares two colours by
 * it.
 */
#include "render/layout/Contrast.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

float linearChannel(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float Contrast::luminance(const engine::Color& c) {
    return 0.2126f * linearChannel(c.r) + 0.7152f * linearChannel(c.g) + 0.0722f * linearChannel(c.b);
}

float Contrast::ratio(const engine::Color& a, const engine::Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool Contrast::isLight(const engine::Color& c) {
    // The two ratios meet at a luminance near 0.18, so a mid grey of 0.5 (0.21) counts as light.
    return ratio(c, {0, 0, 0, 1}) > ratio(c, {1, 1, 1, 1});
}

}  // namespace render
