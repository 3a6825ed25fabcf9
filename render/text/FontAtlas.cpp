/*
 * Bakes the glyphs of a TrueType font into a single-channel picture, derives a second picture with
 * every glyph thickened, and turns UTF-8 text into rectangles that index either one. The
 * constructor does the heavy work once: it reads the file, scales the line metrics, packs the
 * glyphs into a growing atlas and runs a distance transform over it. Layout only reads that state,
 * decoding one code point at a time, looking up its glyph and moving a pen. Code points outside
 * the baked range share one fallback glyph.
 */
#include "render/text/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace render {
namespace {

// Both ends are included: 126 - 32 + 1 = 95 glyphs.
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
    // Stepping past the lead byte before any check lets the caller's loop advance even over a
    // malformed byte.
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead's top bits tell how many continuation bytes follow; a stray continuation byte
    // matches no pattern and gives -1.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return kInvalid;
    // The mask keeps the lead's 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes. For C3 A9 that
    // leaves 3, and (3 << 6) | 0x29 is U+00E9.
    char32_t cp = lead & (0x3F >> extra);
    std::size_t at = i;
    for (int k = 0; k < extra; ++k, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    // Only a complete sequence moves i further. After a failure, decoding resumes right behind the
    // lead, so E2 followed by 'A' still yields the 'A'.
    i = at;
    return cp;
}

// Squared distance to the nearest zero of f along one row or column, in place (Felzenszwalb and
// Huttenlocher's lower envelope of parabolas): linear in the length, whatever the radius.
void squaredDistance1d(std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    const int n = int(f.size());
    auto parabola = [&f](int q) { return f[std::size_t(q)] + float(q) * float(q); };
    // v[0..k] holds the positions whose parabolas form the envelope so far, and v[i] is the lowest
    // between z[i] and z[i + 1]. So z needs one element more than f, and f must not be empty.
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[std::size_t(k)];
            // Where the two parabolas cross: for zeros at 0 and 4 it is 16 / 8 = 2, halfway
            // between them.
            s = (parabola(q) - parabola(p)) / float(2 * (q - p));
            // A crossing at or left of z[k] means that p is nowhere the lowest, so it is dropped.
            // The infinite z[0] ends the loop before k can fall below 0.
            if (s > z[std::size_t(k)]) break;
            --k;
        }
        ++k;
        v[std::size_t(k)] = q;
        z[std::size_t(k)] = s;
        z[std::size_t(k) + 1] = std::numeric_limits<float>::infinity();
    }
    // The second sweep reads the envelope from left to right, so k only moves forward.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[std::size_t(k) + 1] < float(q)) ++k;
        const int p = v[std::size_t(k)];
        d[std::size_t(q)] = float(q - p) * float(q - p) + f[std::size_t(p)];
    }
    // The result goes back in f, while d is left with the old input; both must have the same
    // length.
    f.swap(d);
}

// Every pixel that a glyph touches, grown by `radius` with a one-pixel soft edge.
std::vector<std::uint8_t> outlineOf(const std::vector<std::uint8_t>& coverage, int width, int height,
                                    float radius) {
    // Farther than any pixel, and small enough that sums of it stay exact in a float.
    const float far = 4.0f * float(width + height) * float(width + height);
    std::vector<float> field(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) field[i] = coverage[i] > 0 ? 0 : far;
    const std::size_t longest = std::size_t(std::max(width, height));
    std::vector<float> line(longest), scratch(longest), z(longest + 1);
    std::vector<int> v(longest);
    // Columns first, then rows over the columns' results, gives the true squared distance in two
    // dimensions. Ink 3 rows and 4 columns away counts 9 after the first pass and 9 + 16 = 25
    // after the second.
    for (int x = 0; x < width; ++x) {
        line.resize(std::size_t(height));
        scratch.resize(std::size_t(height));
        for (int y = 0; y < height; ++y) line[std::size_t(y)] = field[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        squaredDistance1d(line, scratch, v, z);
        for (int y = 0; y < height; ++y) field[std::size_t(y) * std::size_t(width) + std::size_t(x)] = line[std::size_t(y)];
    }
    std::vector<std::uint8_t> out(coverage.size());
    for (int y = 0; y < height; ++y) {
        line.resize(std::size_t(width));
        scratch.resize(std::size_t(width));
        const std::size_t row = std::size_t(y) * std::size_t(width);
        std::copy_n(field.begin() + std::ptrdiff_t(row), width, line.begin());
        squaredDistance1d(line, scratch, v, z);
        for (int x = 0; x < width; ++x) {
            // With radius 3, a distance of 3 gives full strength, 3.5 gives half and 4 gives none.
            const float strength = std::clamp(radius + 1 - std::sqrt(line[std::size_t(x)]), 0.0f, 1.0f);
            out[row + std::size_t(x)] = std::uint8_t(std::lround(strength * 255));
        }
    }
    return out;
}

}  // namespace

std::string FontAtlas::regularFontPath() {
    return CORVALIN_FONT_REGULAR;
}
std::string FontAtlas::boldFontPath() {
    return CORVALIN_FONT_BOLD;
}

FontAtlas::FontAtlas(const std::string& fontPath, float pixelHeight) : pixelHeight_(pixelHeight) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(pixelHeight > 0 && pixelHeight <= 512)) {
        throw std::invalid_argument("font: pixel height " + std::to_string(pixelHeight) +
                                    " is outside (0, 512] for " + fontPath);
    }
    std::vector<unsigned char> data = readFont(fontPath);
    stbtt_fontinfo info;
    // stb_truetype is not told the data's length, so anything shorter than the 12-byte header is
    // refused before it looks.
    int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        throw std::runtime_error("font: not a TrueType font: " + fontPath);
    }
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineAdvance_ = float(ascent - descent + lineGap) * scale;

    // The smallest atlas that holds every glyph: widen, then heighten, by doubling. A border and
    // the gaps between glyphs leave room for each glyph's outline.
    outlineRadius_ = outlineRadiusFor(pixelHeight);
    const int border = outlineMargin();
    stbtt_packedchar packed[kGlyphCount];
    // Sizes run 64x64, 128x64, 128x128 and so on up to 4096x4096. The width is never below the
    // height, so checking it alone bounds both.
    for (width_ = height_ = 64;; width_ == height_ ? width_ *= 2 : height_ *= 2) {
        if (width_ > 4096)
            throw std::runtime_error("font: glyphs do not fit an atlas at this size: " + fontPath);
        // Each try starts from a blank picture, as a failed one may have drawn some of the glyphs.
        pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
        stbtt_pack_context pack;
        // The packer sees only the area inside the border but steps by the full row width. Its
        // padding of twice the border leaves each of two neighbours a margin of its own.
        unsigned char* inner = pixels_.data() + std::size_t(border) * std::size_t(width_) + std::size_t(border);
        if (!stbtt_PackBegin(&pack, inner, width_ - 2 * border, height_ - 2 * border, width_, 2 * border,
                             nullptr))
            continue;
        bool fits =
            stbtt_PackFontRange(&pack, data.data(), 0, pixelHeight, int(kFirstChar), kGlyphCount, packed);
        stbtt_PackEnd(&pack);
        if (fits) break;
    }
    for (const stbtt_packedchar& p : packed) {
        // Packed positions count from the inner area, so the border is added back; the offsets
        // from the pen need no shift.
        auto at = [border](unsigned short v) { return std::uint16_t(v + border); };
        glyphs_.push_back({at(p.x0), at(p.y0), at(p.x1), at(p.y1), p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});
    }
    outline_ = outlineOf(pixels_, width_, height_, outlineRadius_);
}

float FontAtlas::outlineRadiusFor(float pixelHeight) {
    // A twentieth of the height within limits: 40 pixels would give 2 and gets 3, 100 gives 5, 200
    // would give 10 and gets 8.
    return std::clamp(pixelHeight * 0.05f, 3.0f, 8.0f);
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
    // This also catches the decoder's kInvalid and keeps the index below within glyphs_.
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
        if (c == '\n') {
            // The line's advance is recorded before the pen returns to 0; the last line has no
            // newline and is recorded after the loop.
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
    out.width = std::max(out.width, pen);
    // A trailing newline counts as one more, empty line.
    out.height = ascent_ - descent_ + float(line) * lineAdvance_;
    return out;
}

}  // namespace render
