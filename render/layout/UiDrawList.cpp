/*
 * Walks the world's objects and turns their enabled widgets into a flat list of primitives in
 * pixels, back to front, for UiRenderer to draw. build() makes a Builder for each object it takes,
 * whose pose (from the object's Animator, if it has one) changes scale and alpha; the Builder
 * appends rectangles, sprites, glyphs or mesh icons. dropHidden() then thins the finished list,
 * relying on later entries covering earlier ones. Glyph primitives keep a pointer to their atlas,
 * so the FontSet must not be trimmed until they are drawn.
 */
#include "render/layout/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "render/effects/AnimationPose.h"
#include "render/layout/Contrast.h"
#include "render/layout/FontSet.h"
#include "render/layout/TextBlock.h"
#include "render/picture/SpritePicture.h"
#include "render/text/FontAtlas.h"
#include "render/scene/MeshCatalog.h"

namespace render {

const engine::Color UiDrawList::kAccent = engine::Color::from8bit(255, 107, 74);
// The cards' ink, nearly opaque: white text in it reads at 10:1 even over a white sky.
const engine::Color UiDrawList::kOutline{0.07f, 0.08f, 0.13f, 0.8f};

namespace {

using engine::Color;

// Multiplies, so a widget's own transparency and its fade combine: 0.5 and 0.5 give 0.25.
Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}
Color darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

bool isMeshIcon(const std::string& sprite) {
    // Looks past the five characters of the prefix; a name the catalogue lacks is not a mesh icon,
    // whatever its prefix.
    return sprite.rfind("icon_", 0) == 0 && MeshCatalog::has(std::string_view(sprite).substr(5));
}

struct Builder {
    const UiMetrics& metrics;
    FontSet& fonts;
    std::vector<UiPrimitive>& out;
    AnimationPose pose;

    Box scaled(Box b) const {
        b.halfWidth *= pose.scale.x;
        b.halfHeight *= pose.scale.y;
        return b;
    }
    void rect(const Box& box, Color color, float radius, float fill = 1) {
        UiPrimitive p;
        p.box = box;
        p.color = withAlpha(color, pose.alpha);
        // Capped at half the shorter side, where the ends become half circles: the shader's
        // distance expects a radius that fits the box.
        p.radius = std::min(radius, std::min(box.halfWidth, box.halfHeight));
        p.fill = std::clamp(fill, 0.0f, 1.0f);
        out.push_back(std::move(p));
    }

    void image(const engine::Image& image, const engine::Button* button) {
        Box box = scaled(metrics.toPixels(metrics.toScreenIfFullPage(UiMetrics::widgetBox(image))));
        Color color = image.color;
        // A button on the same object shows its state through the image: pressed darkens it, not
        // interactable halves its alpha.
        if (button && button->pressed) color = darker(color, 0.82f);
        if (button && !button->interactable) color.a *= 0.5f;
        // An empty name, or one that is neither a picture nor a mesh icon, still draws: a plain
        // rectangle in the image's colour.
        if (image.sprite.empty() || !(SpritePicture::has(image.sprite) || isMeshIcon(image.sprite))) {
            rect(box, color, image.cornerRadius * metrics.pixelsPerUnit(), image.fillAmount);
            return;
        }
        UiPrimitive p;
        p.kind = isMeshIcon(image.sprite) ? UiPrimitive::Kind::MeshIcon : UiPrimitive::Kind::Sprite;
        p.name = p.kind == UiPrimitive::Kind::MeshIcon ? image.sprite.substr(5) : image.sprite;
        p.box = box;
        p.color = withAlpha(color, pose.alpha);
        p.fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        out.push_back(std::move(p));
    }

    void button(const engine::Button& b) {
        Box box = scaled(metrics.toPixels(UiMetrics::widgetBox(b)));
        Color color = b.pressed ? darker(UiDrawList::kAccent, 0.82f) : UiDrawList::kAccent;
        if (!b.interactable) color.a *= 0.5f;
        // A soft drop shadow, then the face.
        Box shadow = box;
        shadow.centerY -= 4 * metrics.pixelsPerUnit();
        rect(shadow, {0, 0, 0, 0.18f}, UiDrawList::kButtonRadius * metrics.pixelsPerUnit());
        rect(box, color, UiDrawList::kButtonRadius * metrics.pixelsPerUnit());
    }

    void slider(const engine::Slider& s) {
        Box box = scaled(metrics.toPixels(UiMetrics::widgetBox(s)));
        float u = metrics.pixelsPerUnit();
        // An empty or reversed range reads as zero instead of dividing by it. t leaves 0 to 1 when
        // the value leaves its range; rect() and the handle each clamp it.
        float t = s.maxValue > s.minValue ? (s.value - s.minValue) / (s.maxValue - s.minValue) : 0;
        Box track = box;
        track.halfHeight = std::min(box.halfHeight, 9 * u);
        rect(track, {1, 1, 1, 0.45f}, track.halfHeight);
        rect(track, UiDrawList::kAccent, track.halfHeight, t);
        float knob = std::min(box.halfHeight, 24 * u);
        // The centre runs from the left edge to the right: in a box 200 wide, t = 0.25 puts it 50
        // in.
        Box handle{box.left() + 2 * box.halfWidth * std::clamp(t, 0.0f, 1.0f), box.centerY, knob, knob};
        Box handleShadow = handle;
        handleShadow.centerY -= 3 * u;
        rect(handleShadow, {0, 0, 0, 0.2f}, knob);
        rect(handle, {1, 1, 1, 1}, knob);
    }

    void toggle(const engine::Toggle& t) {
        Box box = scaled(metrics.toPixels(UiMetrics::widgetBox(t)));
        // The track is 1.8 times as wide as high; 0.55 * 1.8 = 0.99 keeps it within the box's
        // width.
        float hh = std::min(box.halfHeight, box.halfWidth * 0.55f);
        Box track{box.centerX, box.centerY, hh * 1.8f, hh};
        rect(track, t.isOn ? Color::from8bit(52, 199, 89) : Color{0.72f, 0.74f, 0.78f, 1}, hh);
        float knob = hh * 0.8f;
        // The knob shares its centre with the track's round end, which leaves 0.2 hh of track
        // around it.
        float x = t.isOn ? track.right() - hh : track.left() + hh;
        rect({x, box.centerY, knob, knob}, {1, 1, 1, 1}, knob);
    }

    void text(const engine::Text& t) {
        if (t.text.empty()) return;
        float pixelSize = t.fontSize * metrics.pixelsPerUnit();
        const FontAtlas& atlas = fonts.atlas(t.bold, pixelSize);
        // Atlases come in whole, clamped sizes, and the scale makes up the difference: a size of
        // 300 is baked at 256 and drawn at 1.17 times.
        float scale = pixelSize / float(FontSet::bakedSize(pixelSize));
        // Left unscaled: the text is laid out at its resting size and the pop is applied to the
        // finished quads, so it cannot change the line breaks.
        Box box = metrics.toPixels(UiMetrics::widgetBox(t));
        auto align = t.align == engine::Text::Align::Left    ? TextBlock::Align::Left
                     : t.align == engine::Text::Align::Right ? TextBlock::Align::Right
                                                             : TextBlock::Align::Center;
        UiPrimitive p;
        p.kind = UiPrimitive::Kind::Glyphs;
        p.glyphs = TextBlock::place(atlas, t.text, scale, align, box);
        // The pop of a floating score grows the text about its centre.
        if (pose.scale.x != 1) {
            for (GlyphQuad& q : p.glyphs) {
                q.x0 = box.centerX + (q.x0 - box.centerX) * pose.scale.x;
                q.x1 = box.centerX + (q.x1 - box.centerX) * pose.scale.x;
                q.y0 = box.centerY + (q.y0 - box.centerY) * pose.scale.y;
                q.y1 = box.centerY + (q.y1 - box.centerY) * pose.scale.y;
            }
        }
        p.box = box;
        p.font = &atlas;
        p.color = withAlpha(t.color, pose.alpha);
        // The outline's ink is dark, so dark text goes without.
        p.outline = t.outlined && Contrast::isLight(t.color);
        out.push_back(std::move(p));
    }
};

bool isLeftOut(const engine::GameObject& object, const UiDrawList::LeftOut& leftOut) {
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [&](const engine::GameObject* out) { return object.isDescendantOf(out); });
}

}  // namespace

std::vector<UiPrimitive> UiDrawList::build(const engine::World& world, const UiMetrics& metrics, FontSet& fonts,
                                           double now, const LeftOut& leftOut) {
    std::vector<UiPrimitive> out;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || isLeftOut(*object, leftOut)) continue;
        // A fresh Builder for each object, so no pose carries over to the next.
        Builder builder{metrics, fonts, out, {}};
        if (const auto* animator = object->getComponent<engine::Animator>())
            builder.pose = AnimationPose::of(*animator, now);
        const auto* button = object->getComponent<engine::Button>();
        // With an Image on the object, the image is the button's face. Its enabled flag is not
        // asked here, so a disabled one does not bring the drawn face back.
        bool hasImage = object->getComponent<engine::Image>() != nullptr;
        for (const auto& component : object->components()) {
            using engine::componentAs;
            const engine::Component* c = component.get();
            // Every widget is one of these final kinds; a disabled one draws nothing.
            if (const auto* image = componentAs<engine::Image>(c)) {
                if (image->enabled) builder.image(*image, button);
            } else if (const auto* b = componentAs<engine::Button>(c)) {
                if (b->enabled && !hasImage) builder.button(*b);
            } else if (const auto* slider = componentAs<engine::Slider>(c)) {
                if (slider->enabled) builder.slider(*slider);
            } else if (const auto* toggle = componentAs<engine::Toggle>(c)) {
                if (toggle->enabled) builder.toggle(*toggle);
            } else if (const auto* text = componentAs<engine::Text>(c)) {
                if (text->enabled) builder.text(*text);
            }
        }
    }
    // Needs the whole list, as what hides a primitive comes after it.
    dropHidden(out);
    return out;
}

namespace {

struct Extent {
    float left, bottom, right, top;
    bool inside(const Extent& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
};

// The pixels a primitive may touch: rectangles draw a pixel beyond their box for the soft edge,
// text its glyphs and their outline.
Extent extentOf(const UiPrimitive& p) {
    const Box& b = p.box;
    if (p.kind == UiPrimitive::Kind::RoundedRect) return {b.left() - 1, b.bottom() - 1, b.right() + 1, b.top() + 1};
    if (p.kind != UiPrimitive::Kind::Glyphs || p.glyphs.empty()) return {b.left(), b.bottom(), b.right(), b.top()};
    Extent e{p.glyphs[0].x0, p.glyphs[0].y1, p.glyphs[0].x1, p.glyphs[0].y0};
    for (const GlyphQuad& q : p.glyphs) {
        e.left = std::min({e.left, q.x0, q.x1});
        e.right = std::max({e.right, q.x0, q.x1});
        e.bottom = std::min({e.bottom, q.y0, q.y1});
        e.top = std::max({e.top, q.y0, q.y1});
    }
    const float rim = p.outline && p.font ? float(p.font->outlineMargin()) : 0;
    return {e.left - rim - 1, e.bottom - rim - 1, e.right + rim + 1, e.top + rim + 1};
}

bool opaqueRect(const UiPrimitive& p) {
    // A partly filled rectangle leaves its right side open, so it does not count as a cover.
    return p.kind == UiPrimitive::Kind::RoundedRect && p.color.a >= 1 && p.fill >= 1;
}

// Whether opaque rectangle `cover` hides all of `p`: inside the part of it that is solid (a pixel
// in from its soft edge, clear of the rounded corners), or the very same rounded shape.
bool hides(const UiPrimitive& cover, const UiPrimitive& p) {
    const Box& b = cover.box;
    // Two overlapping strips avoid the corners, one narrower, one lower. A cover from 0 to 100 by
    // 0 to 60 with radius 10 hides what lies in 11..89 by 1..59 or in 1..99 by 11..49.
    const float r = cover.radius + 1;
    const Extent e = extentOf(p);
    if (e.inside({b.left() + r, b.bottom() + 1, b.right() - r, b.top() - 1})) return true;
    if (e.inside({b.left() + 1, b.bottom() + r, b.right() - 1, b.top() - r})) return true;
    // The same box fails both strips, since its own soft edge reaches past them; equal or rounder
    // corners stay within the cover's shape.
    const Box& a = p.box;
    return p.kind == UiPrimitive::Kind::RoundedRect && p.radius >= cover.radius && a.centerX == b.centerX &&
           a.centerY == b.centerY && a.halfWidth == b.halfWidth && a.halfHeight == b.halfHeight;
}

}  // namespace

void UiDrawList::dropHidden(std::vector<UiPrimitive>& primitives) {
    std::vector<const UiPrimitive*> covers;  // opaque rectangles drawn later, nearest first
    std::vector<bool> hidden(primitives.size(), false);
    // From the end, so the covers met so far are drawn after this primitive. They point into the
    // vector, so nothing may move until this scan is done. Testing before the decrement ends it at
    // 0 and skips an empty list.
    for (size_t i = primitives.size(); i-- > 0;) {
        const UiPrimitive& p = primitives[i];
        // Faded all the way out (the score pop-ups at the end of their rise): blending leaves every pixel as it was.
        if (p.kind != UiPrimitive::Kind::MeshIcon && p.color.a <= 0) {
            hidden[i] = true;
            continue;
        }
        for (const UiPrimitive* cover : covers)
            if (hides(*cover, p)) {
                hidden[i] = true;
                break;
            }
        // A hidden rectangle is not added: the one that hides it is in the list already.
        if (!hidden[i] && opaqueRect(p)) covers.push_back(&p);
    }
    size_t kept = 0;
    for (size_t i = 0; i < primitives.size(); ++i)
        if (!hidden[i]) {
            // Survivors close up in their order: with the first of three hidden, 1 moves to 0 and
            // 2 to 1. The test avoids moving an element onto itself.
            if (kept != i) primitives[kept] = std::move(primitives[i]);
            ++kept;
        }
    primitives.resize(kept);
}

bool UiDrawList::coversViewport(const std::vector<UiPrimitive>& primitives, int width, int height) {
    UiPrimitive screen;
    // A Sprite's extent is its box with no soft margin. The cover still needs a pixel beyond each
    // side: at 540 wide it must span -1 to 541.
    screen.kind = UiPrimitive::Kind::Sprite;
    screen.box = {float(width) * 0.5f, float(height) * 0.5f, float(width) * 0.5f, float(height) * 0.5f};
    for (const UiPrimitive& p : primitives)
        if (opaqueRect(p) && hides(p, screen)) return true;
    return false;
}

bool UiDrawList::isSolidPixelBox(const UiPrimitive& p, int width, int height) {
    if (!opaqueRect(p) || p.radius > 0 || p.box.halfWidth <= 0 || p.box.halfHeight <= 0) return false;
    const Box& b = p.box;
    // A clear fills whole pixels with hard edges, so an edge inside the viewport must fall between
    // two: 10 passes, 10.5 does not. Edges outside are cut off anyway.
    auto whole = [](float edge) { return edge == std::floor(edge); };
    return (b.left() <= 0 || whole(b.left())) && (b.bottom() <= 0 || whole(b.bottom())) &&
           (b.right() >= float(width) || whole(b.right())) && (b.top() >= float(height) || whole(b.top()));
}

// Collects the names Builder::image() draws as plain rectangles. Inactive objects are not skipped,
// and the set keeps a repeated name once.
std::set<std::string> UiDrawList::unknownSprites(const engine::World& world) {
    std::set<std::string> unknown;
    for (const auto& object : world.objects()) {
        const auto* image = object->getComponent<engine::Image>();
        if (image && !image->sprite.empty() && !SpritePicture::has(image->sprite) && !isMeshIcon(image->sprite))
            unknown.insert(image->sprite);
    }
    return unknown;
}

}  // namespace render
