#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "render/layout/UiMetrics.h"
#include "render/text/TextLayout.h"

namespace engine {
class GameObject;
class World;
}

namespace render {

class FontAtlas;
class FontSet;

// One thing the interface draws, in viewport pixels with y up.
struct UiPrimitive {
    enum class Kind { RoundedRect, Sprite, MeshIcon, Glyphs };

    Kind kind = Kind::RoundedRect;
    Box box;              // where it goes (for glyphs: the text's box)
    engine::Color color;  // not premultiplied
    float radius = 0;     // corner radius, pixels (rounded rectangles)
    float fill = 1;       // share drawn from the left edge (bars)
    std::string name;     // the sprite or mesh
    const FontAtlas* font = nullptr;
    std::vector<GlyphQuad> glyphs;  // y0 is a glyph's top edge
    bool outline = false;  // light text is drawn in a dark rim (kOutline) so it reads over anything
};

// The widgets of the scene in drawing order (creation order, so the last made is on top), laid
// out for a viewport: pictures, text, and the engine's buttons, sliders and toggles in the
// game's look. Hidden objects and their children draw nothing, and so do those left out (a
// screenshot's picture leaves out the pause screen over the game).
class UiDrawList {
public:
    static constexpr float kButtonRadius = 28;  // UI units
    static const engine::Color kAccent;         // default buttons, slider fills, toggles on
    static const engine::Color kOutline;        // the rim of light text

    using LeftOut = std::vector<const engine::GameObject*>;

    static std::vector<UiPrimitive> build(const engine::World& world, const UiMetrics& metrics, FontSet& fonts,
                                          double now, const LeftOut& leftOut = {});
    // Drops what a later opaque rectangle hides entirely (a screen under a full-page panel, a
    // cell's edge under its mark) and what is wholly transparent: a software renderer pays for
    // every pixel it draws over.
    static void dropHidden(std::vector<UiPrimitive>& primitives);
    // Whether one opaque rectangle covers the whole viewport, so nothing drawn before the
    // interface can show.
    static bool coversViewport(const std::vector<UiPrimitive>& primitives, int width, int height);
    // Whether a primitive is an opaque square-cornered rectangle each of whose edges lies on a
    // whole pixel or outside the viewport: drawn, it sets exactly the viewport's pixels inside it
    // to its colour, as a clear of that box would.
    static bool isSolidPixelBox(const UiPrimitive& p, int width, int height);
    // Image sprites that are neither generated pictures nor "icon_" + a mesh name, seen so far,
    // so the renderer can say once which names it could not draw.
    static std::set<std::string> unknownSprites(const engine::World& world);
};

}  // namespace render
