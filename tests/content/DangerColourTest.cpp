/*
 * Holds deadly and safe colours apart after render::hueShifted, first for the pieces
 * TowerTemplates builds, then for the colour groups of the content file. The measures below are
 * taken on the shifted colours, with both sides turned by the same hue. The last test checks the
 * shift by itself, on a pure red and a grey.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentLoader.h"
#include "content/TowerTemplates.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "render/scene/HueShift.h"

// Every game draws its floors at a random hue: what tells a deadly piece must survive any hue.
namespace {

using engine::Color;

// Weighted brightness, in which green counts most: pure green scores 0.7152, pure blue only
// 0.0722.
float luma(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// Gap between the strongest and the weakest channel: 0 for a grey, 1 for pure red.
float chroma(const Color& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
// Straight-line distance in RGB with alpha left out. Black to white is about 1.73, the scale on
// which to read the limits of 0.5 and 0.6.
float distance(const Color& a, const Color& b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// The object must carry a MeshRenderer itself; for the floor, the test below searches its children
// instead.
Color drawnColor(engine::GameObject* o) {
    return o->getComponent<engine::MeshRenderer>()->material.color;
}

TEST(DangerColour, DeadlyPiecesStayNearBlackAndSafeOnesBrightAtEveryHue) {
    engine::World world;
    TowerTemplates t = TowerTemplates::build(world, *world.createObject("templates"));
    const Color deadly[] = {drawnColor(t.deadPiece), drawnColor(t.guard)};
    const Color column = t.floor->getComponentInChildren<engine::MeshRenderer>()->material.color;
    const Color safe[] = {drawnColor(t.piece), column};
    for (int hue = 0; hue < 360; ++hue) {
        SCOPED_TRACE("hue " + std::to_string(hue));
        for (const Color& d : deadly) {
            Color shown = render::hueShifted(d, hue);
            EXPECT_LE(luma(shown), 0.15f);
            EXPECT_LE(chroma(shown), 0.06f) << "a deadly piece must not take on a hue";
            for (const Color& s : safe) {
                Color other = render::hueShifted(s, hue);
                EXPECT_GE(luma(other), 0.4f) << "a safe surface must never look dark";
                EXPECT_GE(distance(shown, other), 0.6f);
            }
        }
    }
}

TEST(DangerColour, EveryColourGroupKeepsItsDeadlyColourFarFromItsSafeOne) {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    // With an empty list the loop would pass without checking a single colour.
    ASSERT_FALSE(content.colors.empty());
    for (size_t g = 0; g < content.colors.size(); ++g) {
        const ColorGroup& group = content.colors[g];
        for (int hue = 0; hue < 360; hue += 5) {
            SCOPED_TRACE("group " + std::to_string(g) + ", hue " + std::to_string(hue));
            Color dead = render::hueShifted(group.deadFloor, hue),
                  safe = render::hueShifted(group.safeFloor, hue);
            EXPECT_LE(luma(dead), 0.15f);
            EXPECT_LE(chroma(dead), 0.06f);
            EXPECT_GE(distance(dead, safe), 0.5f);
        }
    }
}

TEST(DangerColour, TheShiftTurnsHuesAndKeepsGreys) {
    const Color red{1, 0, 0, 1};
    Color turned = render::hueShifted(red, 120);
    EXPECT_NEAR(turned.g, 1, 1e-4f) << "a third of a turn takes red to green";
    EXPECT_NEAR(turned.r, 0, 1e-4f);
    EXPECT_EQ(render::hueShifted(red, 360), red);
    const Color grey{0.1f, 0.1f, 0.1f, 0.5f};
    // A grey has no hue to turn, so its channels hold at every angle; alpha must come through
    // exactly.
    for (int hue : {37, 120, 240, 359}) {
        Color g = render::hueShifted(grey, hue);
        EXPECT_NEAR(g.r, 0.1f, 1e-5f);
        EXPECT_NEAR(g.b, 0.1f, 1e-5f);
        EXPECT_EQ(g.a, 0.5f);
    }
}

}  // namespace
