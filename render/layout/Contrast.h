#pragma once
#include "engine/math/Color.h"

namespace render {

// How far apart two colours read, as the web's accessibility guidelines measure it: relative
// luminance of the screen's sRGB values, and the ratio (lighter + 0.05) / (darker + 0.05) from 1
// (the same) to 21 (black and white). Text wants 4.5 against what is around it.
class Contrast {
public:
    static constexpr float kReadable = 4.5f;

    static float luminance(const engine::Color& c);
    static float ratio(const engine::Color& a, const engine::Color& b);
    // Whether a colour reads better against black than against white.
    static bool isLight(const engine::Color& c);
};

}  // namespace render
