#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "render/layout/UiMetrics.h"
#include "render/text/TextLayout.h"

namespace render {

class FontAtlas;

// A text set inside a box: wrapped at word boundaries to the box's width, each line aligned
// left, centred or right, the block centred vertically. Quads come out in the box's units
// with y up.
class TextBlock {
public:
    enum class Align { Left, Center, Right };

    // Lines no wider than maxWidth (atlas pixels) where words allow; a word wider than that
    // keeps a line of its own. maxWidth <= 0 wraps only at line breaks.
    static std::vector<std::string> wrap(const FontAtlas& atlas, std::string_view text, float maxWidth);

    // `scale` turns atlas pixels into the box's units (1 when the atlas is baked at the size drawn).
    static std::vector<GlyphQuad> place(const FontAtlas& atlas, std::string_view text, float scale, Align align,
                                        const Box& box);
};

}  // namespace render
