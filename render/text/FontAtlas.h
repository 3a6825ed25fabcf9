#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/text/TextLayout.h"

namespace render {

// A TrueType font baked at one pixel size into a single-channel atlas of the printable ASCII
// characters. Anything else in a string (accents, emoji, control bytes) draws as '?', so a
// missing glyph shows up instead of vanishing.
class FontAtlas {
public:
    static constexpr char32_t kFirstChar = 32;
    static constexpr char32_t kLastChar = 126;
    static constexpr char32_t kMissingGlyph = '?';

    // The fonts the build found on this system.
    static std::string regularFontPath();
    static std::string boldFontPath();

    // Throws std::runtime_error naming the file if it cannot be read or is no font, and
    // std::invalid_argument for a pixel height outside (0, 512].
    FontAtlas(const std::string& fontPath, float pixelHeight);

    TextLayout layout(std::string_view utf8) const;
    // How far the pen moves for one character; anything outside the atlas counts as '?'.
    float advance(char32_t c) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // row-major, top row first
    // The glyphs grown by outlineRadius() pixels, full up to it and fading over one pixel more:
    // the dark rim light text is drawn in. Glyphs are packed far enough apart that a glyph's quad
    // grown by outlineMargin() holds its own rim and nothing of a neighbour's.
    const std::vector<std::uint8_t>& outline() const { return outline_; }
    float outlineRadius() const { return outlineRadius_; }
    int outlineMargin() const { return int(std::ceil(outlineRadius_)) + 2; }
    static float outlineRadiusFor(float pixelHeight);
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineAdvance() const { return lineAdvance_; }

private:
    struct Glyph {
        std::uint16_t x0, y0, x1, y1;  // in the atlas, pixels
        float xoff, yoff, xoff2, yoff2;
        float xadvance;
    };
    const Glyph& glyph(char32_t c) const;

    float pixelHeight_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> outline_;
    float outlineRadius_ = 0;
    std::vector<Glyph> glyphs_;
    float ascent_ = 0, descent_ = 0, lineAdvance_ = 0;
};

}  // namespace render
