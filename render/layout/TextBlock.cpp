/*
 * Breaks text into lines and positions its glyphs in a box. place() calls wrap() with the box
 * width, then lays out each line again to align it; wrap() measures in the atlas's own pixels,
 * place() returns scaled ones with y up.
 */
#include "render/layout/TextBlock.h"

#include <cmath>

#include "render/text/FontAtlas.h"

namespace render {
namespace {

std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to push the last part, so empty text gives one empty part and
    // blank lines are kept. The parts point into the text and must not outlive it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == by) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::vector<std::string> TextBlock::wrap(const FontAtlas& atlas, std::string_view text, float maxWidth) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : split(text, '\n')) {
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        for (std::string_view word : split(paragraph, ' ')) {
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The test for an empty line lets a word wider than maxWidth stand alone instead of
            // pushing a blank line before it.
            if (!line.empty() && atlas.layout(candidate).width > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<GlyphQuad> TextBlock::place(const FontAtlas& atlas, std::string_view text, float scale, Align align,
                                        const Box& box) {
    std::vector<GlyphQuad> out;
    if (text.empty() || scale <= 0) return out;
    // The width is divided by the scale to compare with unscaled layouts: a box 200 wide at scale
    // 0.5 holds 400. Zero turns wrapping off.
    float maxWidth = box.halfWidth > 0 ? 2 * box.halfWidth / scale : 0;
    std::vector<std::string> lines = wrap(atlas, text, maxWidth);
    float lineStep = atlas.lineAdvance() * scale;
    float blockHeight = (atlas.ascent() - atlas.descent()) * scale + float(lines.size() - 1) * lineStep;
    float top = box.centerY + blockHeight * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLayout laid = atlas.layout(lines[i]);
        float width = laid.width * scale;
        float left = align == Align::Left    ? box.left()
                     : align == Align::Right ? box.right() - width
                                             : box.centerX - width * 0.5f;
        // Whole pixels keep glyphs baked at the drawn size sharp.
        left = std::round(left);
        float lineTop = std::round(top - float(i) * lineStep);
        for (const GlyphQuad& q : laid.quads) {
            // Glyph quads count y downwards from the line's top, so it is subtracted here.
            out.push_back({left + q.x0 * scale, lineTop - q.y0 * scale, left + q.x1 * scale, lineTop - q.y1 * scale,
                           q.u0, q.v0, q.u1, q.v1});
        }
    }
    return out;
}

}  // namespace render
