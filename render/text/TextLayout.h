#pragma once
#include <vector>

namespace render {

// One glyph of laid-out text: a rectangle in pixels (origin at the text's top left, y down) and
// where its picture sits in the atlas (uv 0 to 1).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A string laid out at the atlas's pixel size; spaces advance but draw nothing.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    float width = 0;   // the widest line's advance
    float height = 0;  // from the first line's top to the last line's bottom
};

}  // namespace render
