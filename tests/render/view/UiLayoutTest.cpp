/*
 * Checks how a tree of widgets in a World becomes the flat list of primitives that
 * UiDrawList::build returns, in drawing order and in viewport pixels with y up. Tests set the
 * viewport, add widgets under one root, build the list and compare boxes, colours, glyphs and
 * counts; some also send taps through the same World to check that drawing and hit testing agree.
 * UiMetrics supplies the scale from a 720 x 1280 reference, centred on the screen, to pixels. The
 * list is built anew on every draw, so a changed widget or viewport shows in the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "render/layout/FontSet.h"
#include "render/layout/UiDrawList.h"
#include "render/layout/UiMetrics.h"

namespace {

using namespace engine;
using render::Box;
using render::UiDrawList;
using render::UiMetrics;
using render::UiPrimitive;

// The interface as a screen builds it: widgets under a root at the origin.
class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.createObject("ui");
        world.finishLoading();
    }
    void viewport(int w, int h) {
        world.screenWidth = w;
        world.screenHeight = h;
    }
    // The size is in reference units and the position is relative to the parent; without a parent
    // the widget hangs under root. The World holds the object, so the returned pointer is of no
    // use once that object is destroyed.
    template <class W>
    W* widget(const std::string& name, Vec3 at, float width, float height, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent ? parent : root);
        o->transform.setLocalPosition(at);
        W* w = o->addComponent<W>();
        w->width = width;
        w->height = height;
        return w;
    }
    // Metrics are made here from the World's current screen size, so viewport() works before or
    // after the widgets are added.
    std::vector<UiPrimitive> draw() {
        return UiDrawList::build(world, UiMetrics(world.screenWidth, world.screenHeight), fonts, world.time());
    }
    // Takes viewport pixels, as the drawn boxes do. Press and release each get their own step, so
    // the World sees the pointer go down in one frame and up in the next.
    void tap(float x, float y) {
        world.pointer().press(x, y);
        world.step(1.0f / 60);
        world.pointer().release(x, y);
        world.step(1.0f / 60);
    }

    World world;
    GameObject* root = nullptr;
    render::FontSet fonts;
};

TEST_F(UiLayoutTest, UiUnitsScaleFromTheReferenceScreenToTheViewport) {
    // The scale is the width over 720: 540 / 720 = 0.75 and 1080 / 720 = 1.5.
    UiMetrics small(540, 960), large(1080, 1920);
    EXPECT_FLOAT_EQ(small.pixelsPerUnit(), 0.75f);
    EXPECT_FLOAT_EQ(large.pixelsPerUnit(), 1.5f);
    // A Box holds a centre and half sizes, so this is a 360 x 110 button. Its centre lands at 540
    // / 2 = 270 across and 960 / 2 - 250 * 0.75 = 292.5 up.
    Box b = small.toPixels({0, -250, 180, 55});
    EXPECT_FLOAT_EQ(b.centerX, 270);
    EXPECT_FLOAT_EQ(b.centerY, 480 - 187.5f);
    EXPECT_FLOAT_EQ(b.halfWidth, 135);
    EXPECT_FLOAT_EQ(b.halfHeight, 41.25f);
    // The reference screen's corners are the viewport's.
    EXPECT_FLOAT_EQ(large.toPixelX(360), 1080);
    EXPECT_FLOAT_EQ(large.toPixelY(-640), 0);
}

// A phone taller than 9:16: the reference stands centred, as wide as the screen, with room above
// and below; a page's shade reaches every edge, a button stays where the pointer hits it.
TEST_F(UiLayoutTest, OnATallerScreenTheReferenceIsCentredAndAFullPageShadeFillsIt) {
    // The scale is 780 / 720, about 1.083, which makes the reference 1386.7 pixels tall and leaves
    // about 150.7 above and below it. Unstretched, the shade would stop short by that much at both
    // ends.
    viewport(780, 1688);
    auto* shade = widget<Image>("shade", {0, 0, 0}, 720, 1280);
    shade->color = {0, 0, 0, 0.55f};
    widget<Image>("bar", {0, -600, 0}, 720, 80);  // as wide as the page, not as tall
    std::vector<UiPrimitive> drawn = draw();
    ASSERT_EQ(drawn.size(), 2u);
    const Box& s = drawn[0].box;
    EXPECT_FLOAT_EQ(s.left(), 0);
    EXPECT_FLOAT_EQ(s.right(), 780);
    EXPECT_NEAR(s.bottom(), 0, 1e-3f);
    EXPECT_NEAR(s.top(), 1688, 1e-3f);
    const Box& b = drawn[1].box;
    const float scale = 780.0f / 720;
    EXPECT_FLOAT_EQ(b.halfWidth, 390);
    // The bar is stretched in neither direction: its centre is 844 - 650 = 194 pixels up, and its
    // half height is about 43.3.
    EXPECT_NEAR(b.centerY, 844 - 600 * scale, 1e-3f) << "centred in the screen's height";
    EXPECT_NEAR(b.halfHeight, 40 * scale, 1e-3f);
    float uiX, uiY;
    UiInput::toUi(world, b.centerX, b.centerY, uiX, uiY);
    EXPECT_NEAR(uiY, -600, 1e-3f) << "where the pointer finds it";
    // Half the screen is 844 / 1.083, about 779 units, against the reference's own 640.
    EXPECT_NEAR(UiInput::visibleHalfHeight(world), 844 / scale, 1e-3f);

    // On a 9:16 screen the shade is the reference, as it always was.
    viewport(540, 960);
    drawn = draw();
    EXPECT_FLOAT_EQ(drawn[0].box.halfWidth, 270);
    EXPECT_FLOAT_EQ(drawn[0].box.halfHeight, 480);
}

// What is drawn is what the pointer hits: a tap just inside the drawn button clicks it, a tap
// just outside does not, at any window size.
TEST_F(UiLayoutTest, DrawnButtonIsWhereThePointerHitsIt) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{360, 640}}) {
        viewport(w, h);
        int clicks = 0;
        // At 360 x 640 the scale is 0.5, so the box is centred on (240, 195) and reaches right to
        // 330 and up to 222.5. The tap at (329, 221.5) then hits, while those at x = 332 and y =
        // 165.5 miss.
        auto* image = widget<Image>("btn", {120, -250, 0}, 360, 110);
        auto* button = image->gameObject().addComponent<Button>();
        button->width = 360;
        button->height = 110;
        button->onClick.push_back([&] { ++clicks; });
        std::vector<UiPrimitive> drawn = draw();
        ASSERT_EQ(drawn.size(), 1u);  // the image is the button's face: no second default face
        const Box& b = drawn[0].box;
        tap(b.right() - 1, b.top() - 1);
        EXPECT_EQ(clicks, 1) << w << "x" << h;
        tap(b.right() + 2, b.centerY);
        tap(b.centerX, b.bottom() - 2);
        EXPECT_EQ(clicks, 1) << w << "x" << h;
        // Without this the next size would find two buttons in one place, and the old one's
        // handler would still refer to this pass's clicks.
        world.destroy(&image->gameObject());
    }
}

// Drawing order follows the order of creation here, even though the front image sits one level
// deeper, inside the panel.
TEST_F(UiLayoutTest, LaterWidgetsDrawOnTopAndHiddenPanelsDrawNothing) {
    viewport(540, 960);
    auto* back = widget<Image>("back", {0, 0, 0}, 720, 1280);
    back->color = {0, 0, 0, 0.5f};
    GameObject* panel = world.createObject("panel", root);
    auto* front = widget<Image>("front", {0, 0, 0}, 200, 200, panel);
    front->color = {1, 0, 0, 1};
    std::vector<UiPrimitive> drawn = draw();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, back->color);
    EXPECT_EQ(drawn[1].color, front->color);
    panel->setActive(false);
    EXPECT_EQ(draw().size(), 1u);
    // Faded all the way out is as good as hidden; the faintest trace still draws.
    panel->setActive(true);
    // Zero alpha drops the primitive from the list altogether rather than leaving an invisible one
    // in it.
    front->color.a = 0;
    EXPECT_EQ(draw().size(), 1u);
    front->color.a = 0.01f;
    EXPECT_EQ(draw().size(), 2u);
}

// A picture that leaves a panel out draws the screen as if the panel were not there: nothing of
// it or under it, and what its full-page shade hid shows again.
TEST_F(UiLayoutTest, ALeftOutPanelAndEverythingUnderItDrawNothing) {
    viewport(720, 1280);
    auto* game = widget<Image>("game", {0, 300, 0}, 200, 100);
    game->color = {0, 1, 0, 1};
    GameObject* panel = world.createObject("panel", root);
    // Opaque and 20 units past each edge at one pixel a unit, so it covers the game image
    // completely; only the shade and the label are left to draw.
    widget<Image>("shade", {0, 0, 0}, 760, 1320, panel)->color = {0, 0, 0, 1};
    GameObject* card = world.createObject("card", panel);
    widget<Text>("label", {0, 0, 0}, 300, 60, card)->text = "PAUSED";
    ASSERT_EQ(draw().size(), 2u) << "the shade hides the game";
    ASSERT_TRUE(UiDrawList::coversViewport(draw(), 720, 1280));

    // The last argument lists the objects to leave out. The label sits two levels below the panel,
    // so this also checks that the whole subtree goes, and that hiding is worked out after the
    // panel is gone.
    std::vector<UiPrimitive> picture =
        UiDrawList::build(world, UiMetrics(720, 1280), fonts, world.time(), {panel});
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].color, game->color);
    EXPECT_FALSE(UiDrawList::coversViewport(picture, 720, 1280));
    EXPECT_EQ(draw().size(), 2u) << "the screen itself still shows the panel";
}

TEST_F(UiLayoutTest, ButtonsSlidersAndTogglesShowTheirState) {
    viewport(720, 1280);  // one pixel a unit
    auto* button = widget<Button>("plain", {0, 300, 0}, 300, 100);
    Color idle = draw().back().color;
    // The flag is set directly, without a pointer, so only the drawing is under test. Darker is
    // judged by the sum of the three colour channels.
    button->pressed = true;
    Color down = draw().back().color;
    EXPECT_LT(down.r + down.g + down.b, idle.r + idle.g + idle.b);
    // Each widget is removed before the next is added, because the checks below count primitives
    // and take the last one as the knob.
    world.destroy(&button->gameObject());

    auto* slider = widget<Slider>("slider", {0, 0, 0}, 400, 60);
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->setValueWithoutNotify(2.5f);
    std::vector<UiPrimitive> drawn = draw();
    // Track, fill, shadow and knob; the knob sits a quarter along.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[1].fill, 0.25f);
    // The track's left edge is 360 - 200 = 160, and a quarter of its 400 pixels adds 100, which
    // puts the knob at 260.
    EXPECT_FLOAT_EQ(drawn[3].box.centerX, 360 - 200 + 100);
    world.destroy(&slider->gameObject());

    auto* toggle = widget<Toggle>("toggle", {0, 0, 0}, 120, 60);
    toggle->setIsOnWithoutNotify(true);
    // The knob is drawn last. On puts it right of the toggle's centre at 360, off puts it left.
    float knobOn = draw().back().box.centerX;
    toggle->setIsOnWithoutNotify(false);
    float knobOff = draw().back().box.centerX;
    EXPECT_GT(knobOn, 360);
    EXPECT_LT(knobOff, 360);
}

TEST_F(UiLayoutTest, TextIsAlignedInItsBoxAndWrappedToItsWidth) {
    viewport(720, 1280);
    auto* text = widget<Text>("label", {0, 0, 0}, 400, 60);
    text->text = "PLAY";
    text->fontSize = 40;
    std::vector<UiPrimitive> drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& glyphs = drawn[0].glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    float left = glyphs.front().x0, right = glyphs.back().x1;
    EXPECT_NEAR((left + right) / 2, 360, 3);  // centred
    float top = 0, bottom = 1e9f;
    // With y up, y0 is a glyph's upper edge and y1 its lower one, hence the maximum of one and the
    // minimum of the other.
    for (const auto& q : glyphs) top = std::max(top, q.y0), bottom = std::min(bottom, q.y1);
    EXPECT_NEAR((top + bottom) / 2, 640, 6);
    EXPECT_TRUE(drawn[0].outline);  // white text reads over the scene

    text->align = Text::Align::Left;
    EXPECT_NEAR(draw()[0].glyphs.front().x0, 360 - 200, 4);
    text->align = Text::Align::Right;
    EXPECT_NEAR(draw()[0].glyphs.back().x1, 360 + 200, 4);

    // Too long for one line of 400 units: it wraps, every line inside the box.
    text->text = "Watch a video to continue from where you fell";
    text->align = Text::Align::Center;
    drawn = draw();
    float lowest = 1e9f, highest = 0;
    for (const auto& q : drawn[0].glyphs) {
        EXPECT_GE(q.x0, 360 - 200 - 1);
        EXPECT_LE(q.x1, 360 + 200 + 1);
        lowest = std::min(lowest, q.y1);
        highest = std::max(highest, q.y0);
    }
    // One line of size 40 cannot span more than 80 pixels from its highest glyph edge to its
    // lowest, so passing this needs a second line.
    EXPECT_GT(highest - lowest, 2 * 40);  // at least two lines
}

TEST_F(UiLayoutTest, TextIsBakedAtTheSizeItIsDrawn) {
    auto* text = widget<Text>("label", {0, 0, 0}, 400, 60);
    text->text = "+6";
    text->fontSize = 56;
    viewport(540, 960);
    // The font follows the viewport at draw time: 56 * 0.75 = 42 pixels, then 56 * 1.5 = 84 for
    // the same widget. Glyphs baked at one size and stretched would fail the second check.
    EXPECT_FLOAT_EQ(draw()[0].font->pixelHeight(), 42);
    viewport(1080, 1920);
    EXPECT_FLOAT_EQ(draw()[0].font->pixelHeight(), 84);
}

TEST_F(UiLayoutTest, MeshIconsAndSpritesByName) {
    viewport(720, 1280);
    // The icon_ prefix selects a mesh icon and is cut from the name, leaving ball_cube. All three
    // images share one box, yet three primitives are expected, so the unknown picture's rectangle
    // on top must not hide the two below it.
    widget<Image>("ball", {0, 0, 0}, 100, 100)->sprite = "icon_ball_cube";
    widget<Image>("star", {0, 0, 0}, 100, 100)->sprite = "star";
    widget<Image>("odd", {0, 0, 0}, 100, 100)->sprite = "no_such_picture";
    std::vector<UiPrimitive> drawn = draw();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, UiPrimitive::Kind::MeshIcon);
    EXPECT_EQ(drawn[0].name, "ball_cube");
    EXPECT_EQ(drawn[1].kind, UiPrimitive::Kind::Sprite);
    // An unknown picture still shows its box, and is named so the renderer can say so.
    EXPECT_EQ(drawn[2].kind, UiPrimitive::Kind::RoundedRect);
    EXPECT_EQ(UiDrawList::unknownSprites(world), std::set<std::string>{"no_such_picture"});
}

TEST_F(UiLayoutTest, ADisabledWidgetNeitherDrawsNorTakesPressesButItsChildrenDo) {
    viewport(720, 1280);
    auto* under = widget<Button>("under", {0, 0, 0}, 300, 300);
    int presses = 0;
    under->onClick.push_back([&] { ++presses; });
    auto* picture = widget<Button>("picture", {0, 0, 0}, 200, 200);
    // The handlers add different amounts so the sum tells who was clicked: 1 is the lower button
    // alone, 100 the upper one alone and 101 both.
    picture->onClick.push_back([&] { presses += 100; });
    auto* child = widget<Image>("child", {0, 0, 0}, 50, 50, &picture->gameObject());
    // The child lies right under the tap, so it must not take the press itself.
    child->raycastTarget = false;
    child->color = {0, 1, 0, 1};
    auto count = [&](Color c) {
        std::vector<UiPrimitive> drawn = draw();
        return std::count_if(drawn.begin(), drawn.end(), [&](const UiPrimitive& p) { return p.color == c; });
    };
    // Both buttons draw a default face in the accent colour. The upper one is smaller, 200 against
    // 300, so it does not hide the lower.
    EXPECT_EQ(count(UiDrawList::kAccent), 2);
    picture->enabled = false;
    EXPECT_EQ(count(UiDrawList::kAccent), 1);
    EXPECT_EQ(count(child->color), 1);
    tap(360, 640);
    EXPECT_EQ(presses, 1) << "the press goes to the widget below";
}

TEST_F(UiLayoutTest, WhatALaterOpaqueRectangleHidesIsNotDrawn) {
    viewport(720, 1280);
    // The cover spans -100 to 100 both ways. The second case reaches from x = 90 to 210, past that
    // edge. The rounded corner case lies within the cover's bounds, but with radius 40 the
    // corner's circle is centred on (-60, 60), and the small square's centre at (-90, 90) is about
    // 42.4 away, outside the curve. Matching edges and radius count as hidden.
    struct Case {
        const char* what;
        Vec3 at;
        float size;
        float coverAlpha;
        float coverRadius;
        bool drawn;
    } cases[] = {
        {"inside an opaque cover", {0, 0, 0}, 100, 1, 20, false},
        {"reaching past its edge", {150, 0, 0}, 120, 1, 20, true},
        {"under a see-through cover", {0, 0, 0}, 100, 0.9f, 20, true},
        {"in a rounded corner", {-90, 90, 0}, 16, 1, 40, true},
        {"the same shape", {0, 0, 0}, 200, 1, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A World for each case keeps one case's cover from hiding the next case's images; only
        // the fonts are shared.
        World w;
        GameObject* ui = w.createObject("ui");
        w.finishLoading();
        w.screenWidth = 720;
        w.screenHeight = 1280;
        auto add = [&](const char* name, Vec3 at, float size, Color color, float radius) {
            GameObject* o = w.createObject(name, ui);
            o->transform.setLocalPosition(at);
            auto* image = o->addComponent<Image>();
            image->width = image->height = size;
            image->color = color;
            image->cornerRadius = radius;
            return image;
        };
        add("under", c.at, c.size, {1, 0, 0, 1}, 20);
        add("cover", {0, 0, 0}, 200, {0, 0, 1, c.coverAlpha}, c.coverRadius);
        std::vector<UiPrimitive> drawn = UiDrawList::build(w, UiMetrics(720, 1280), fonts, 0);
        ASSERT_EQ(drawn.size(), c.drawn ? 2u : 1u);
        EXPECT_EQ(drawn.back().color.b, 1) << "the cover itself is always drawn";
    }
    // Text goes with its glyphs; a page beyond the screen's edges covers the whole viewport.
    auto* label = widget<Text>("label", {0, 0, 0}, 300, 60);
    label->text = "hidden";
    EXPECT_EQ(draw().size(), 1u);
    EXPECT_FALSE(UiDrawList::coversViewport(draw(), 720, 1280));
    // Big enough to hide the label, but it leaves 20 pixels free at the sides and 40 at top and
    // bottom, so the viewport is not covered.
    widget<Image>("card", {0, 0, 0}, 680, 1200);
    EXPECT_EQ(draw().size(), 1u);
    EXPECT_FALSE(UiDrawList::coversViewport(draw(), 720, 1280));
    widget<Image>("page", {0, 0, 0}, 760, 1320);
    EXPECT_EQ(draw().size(), 1u);
    EXPECT_TRUE(UiDrawList::coversViewport(draw(), 720, 1280));
}

// Only a box a clear reproduces exactly may be drawn as one: anything with a soft edge, a corner,
// see-through colour or a part filled must go through the shader.
TEST(UiSolidPixelBoxTest, OnlyOpaqueSquareBoxesOnWholePixels) {
    struct Case {
        const char* what;
        Box box;
        float radius, alpha, fill;
        UiPrimitive::Kind kind;
        bool solid;
    };
    const Box strip{135, 19.5f, 135, 19.5f};  // a banner's strip in a 540 x 960 viewport: 0..270, 0..39
    // Edges are centre plus or minus half size, and those beyond the viewport count as cut off at
    // its border. The page runs from -15.3 to 555.3 across and becomes exactly 0 to 540, so it
    // passes. The box past the right edge still starts at 439.75 and fails, as does the one from
    // 0.25 to 539.75. The odd width ends at 270.5, inside the viewport. Every failing case but the
    // last three differs from the banner strip in one respect.
    const Case cases[] = {
        {"banner strip", strip, 0, 1, 1, UiPrimitive::Kind::RoundedRect, true},
        {"edge on half a pixel", {135, 19.75f, 135, 19.5f}, 0, 1, 1, UiPrimitive::Kind::RoundedRect, false},
        {"odd width about a whole centre", {135, 20, 135.5f, 20}, 0, 1, 1, UiPrimitive::Kind::RoundedRect, false},
        {"rounded corners", strip, 4, 1, 1, UiPrimitive::Kind::RoundedRect, false},
        {"see-through", strip, 0, 0.99f, 1, UiPrimitive::Kind::RoundedRect, false},
        {"bar filled in part", strip, 0, 1, 0.5f, UiPrimitive::Kind::RoundedRect, false},
        {"picture", strip, 0, 1, 1, UiPrimitive::Kind::Sprite, false},
        {"no area", {135, 20, 0, 19.5f}, 0, 1, 1, UiPrimitive::Kind::RoundedRect, false},
        {"page past every edge of the viewport", {270, 480, 285.3f, 500.6f}, 0, 1, 1, UiPrimitive::Kind::RoundedRect, true},
        {"past the right edge, a half-pixel left edge", {500, 480, 60.25f, 100}, 0, 1, 1, UiPrimitive::Kind::RoundedRect,
         false},
        {"a half-pixel edge just inside the viewport", {270, 480, 269.75f, 500}, 0, 1, 1, UiPrimitive::Kind::RoundedRect,
         false},
    };
    for (const Case& c : cases) {
        UiPrimitive p;
        p.kind = c.kind;
        p.box = c.box;
        p.radius = c.radius;
        p.color = {0.1f, 0.45f, 0.9f, c.alpha};
        p.fill = c.fill;
        // The viewport size is an argument because the same box can pass or fail depending on
        // which of its edges lie outside.
        EXPECT_EQ(UiDrawList::isSolidPixelBox(p, 540, 960), c.solid) << c.what;
    }
}

}  // namespace
