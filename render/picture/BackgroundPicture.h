#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "render/picture/Picture.h"

namespace render {

// The level backgrounds ("bg_dawn", "bg_lagoon", ...): a soft sky gradient with a sun's glow and
// out-of-focus light circles, bright enough that the tower stands out. A name without a
// palette of its own still gets a picture, its colours drawn from the name.
class BackgroundPicture {
public:
    static constexpr int kWidth = 288;
    static constexpr int kHeight = 512;

    struct Palette {
        engine::Color top, middle, bottom, glow;
    };

    static Palette palette(std::string_view name);
    static Picture make(std::string_view name, int width = kWidth, int height = kHeight);
};

}  // namespace render
