#pragma once
#include "render/gl/GlApi.h"

#include <cstdint>
#include <vector>

namespace render {

struct Picture;

// A 2D texture with linear filtering and clamped edges.
class GlTexture {
public:
    // RGBA, top row first (texture coordinate v = 0 is the top row).
    explicit GlTexture(const Picture& picture, bool mipmaps = false);
    // A picture and its smaller levels (MipLevel::chain), made beforehand.
    explicit GlTexture(const std::vector<Picture>& levels);
    // One channel (font atlases), top row first.
    GlTexture(int width, int height, const std::vector<std::uint8_t>& alpha);
    // Two channels from two planes of one size (a font's glyphs and their outline), top row first.
    GlTexture(int width, int height, const std::vector<std::uint8_t>& red, const std::vector<std::uint8_t>& green);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void bind(int unit = 0) const;

private:
    GLuint id_ = 0;
};

}  // namespace render
