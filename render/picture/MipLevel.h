#pragma once
#include "render/picture/Picture.h"

namespace render {

// The next smaller level of a texture's chain: half each side (never below 1), each pixel the
// average of the ones it covers, colour weighted by alpha so the transparent rims stay white.
class MipLevel {
public:
    static Picture half(const Picture& picture);
    // The picture and each smaller level down to 1 x 1, as a texture uploads them.
    static std::vector<Picture> chain(const Picture& picture);
};

}  // namespace render
