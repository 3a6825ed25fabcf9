/*
 * Bakes the printable ASCII range of a TrueType font into one coverage atlas and turns UTF-8
 * strings into textured quads over it. The constructor does all the font work: it reads the file,
 * scales the vertical metrics and packs the glyphs. After that, layout() decodes a string one code
 * point at a time, looks each up through glyph() and moves a pen by the stored advances. Quad
 * positions are pixels at the baked size, and uv values are fractions of the final atlas size.
 */
#include "render/text/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace render {
namespace {

constexpr int kGlyphCount = int(FontAtlas::kLastChar - FontAtlas::kFirstChar + 1);
constexpr char32_t kInvalid = 0xFFFD;

std::vector<unsigned char> readFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("font: cannot open " + path);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("font: cannot read " + path);
    return data;
}

// One code point from UTF-8; a malformed or cut-off sequence gives kInvalid for its first byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead byte's top bits give the count of continuation bytes: 110 means one, 1110 two,
    // 11110 three. A stray continuation byte such as 0x80 fits none of them.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return kInvalid;
    // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
    // 0x29 gives 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    std::size_t at = i;
    for (int k = 0; k < extra; ++k, ++at) {
        // i still points just past the lead byte here, so decoding resumes at the very next byte
        // and a good character after a broken sequence is not lost.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    i = at;
    return cp;
}

}  // namespace

std::string FontAtlas::regularFontPath() {
    return CORVALIN_FONT_REGULAR;
}
std::string FontAtlas::boldFontPath() {
    return CORVALIN_FONT_BOLD;
}

FontAtlas::FontAtlas(const std::string& fontPath, float pixelHeight) : pixelHeight_(pixelHeight) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(pixelHeight > 0 && pixelHeight <= 512)) {
        throw std::invalid_argument("font: pixel height " + std::to_string(pixelHeight) +
                                    " is outside (0, 512] for " + fontPath);
    }
    std::vector<unsigned char> data = readFont(fontPath);
    stbtt_fontinfo info;
    int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        throw std::runtime_error("font: not a TrueType font: " + fontPath);
    }
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    // The descent is negative, so subtracting it adds the depth below the baseline: 800, -200 and
    // a gap of 100 make 1100 font units before scaling.
    lineAdvance_ = float(ascent - descent + lineGap) * scale;

    // The smallest atlas that holds every glyph: widen, then heighten, by doubling.
    stbtt_packedchar packed[kGlyphCount];
    // Sizes run 64x64, 128x64, 128x128 and so on up to 4096x4096; the next widening to 8192 ends
    // the search.
    for (width_ = height_ = 64;; width_ == height_ ? width_ *= 2 : height_ *= 2) {
        if (width_ > 4096)
            throw std::runtime_error("font: glyphs do not fit an atlas at this size: " + fontPath);
        pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, pixels_.data(), width_, height_, 0, 1, nullptr)) continue;
        bool fits =
            stbtt_PackFontRange(&pack, data.data(), 0, pixelHeight, int(kFirstChar), kGlyphCount, packed);
        stbtt_PackEnd(&pack);
        if (fits) break;
    }
    for (const stbtt_packedchar& p : packed) {
        glyphs_.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});
    }
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
    if (c < kFirstChar || c > kLastChar) c = kMissingGlyph;
    return glyphs_[c - kFirstChar];
}

float FontAtlas::advance(char32_t c) const {
    return glyph(c).xadvance;
}

TextLayout FontAtlas::layout(std::string_view utf8) const {
    TextLayout out;
    if (utf8.empty()) return out;
    float pen = 0;
    int line = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = nextCodePoint(utf8, i);
        // Tested before the glyph lookup, which would turn a line break into '?'.
        if (c == '\n') {
            out.width = std::max(out.width, pen);
            pen = 0;
            ++line;
            continue;
        }
        const Glyph& g = glyph(c);
        float baseline = ascent_ + float(line) * lineAdvance_;
        if (g.x1 > g.x0) {
            out.quads.push_back({pen + g.xoff, baseline + g.yoff, pen + g.xoff2, baseline + g.yoff2,
                                 float(g.x0) / float(width_), float(g.y0) / float(height_),
                                 float(g.x1) / float(width_), float(g.y1) / float(height_)});
        }
        pen += g.xadvance;
    }
    // The last line has no line break to record its width, so it is counted here.
    out.width = std::max(out.width, pen);
    // A trailing line break adds a line: "a\n" is two lines high.
    out.height = ascent_ - descent_ + float(line) * lineAdvance_;
    return out;
}

}  // namespace render
